#pragma once

#include "ui/dialogs/CClickAwayDialog.h"

#include <QColor>
#include <QPoint>

class QLineEdit;
class Ui_MiniColorSelector;

// The small non-modal colour editor that pops up beside a colour button. While it is open every
// change of its colour goes to the one slot the caller named; hiding it ends the edit and drops
// every connection, so the next caller starts clean. There is no confirm button: the last colour
// sent is the result.
class CMiniColorDialog : public CClickAwayDialog
{
    Q_OBJECT

public:
    explicit CMiniColorDialog(QWidget* parent);
    ~CMiniColorDialog() override;

    // member is a slot in the string form of old-style connections, such as "1ColorChanged(QColor)";
    // point is in global screen coordinates.
    void EditColor(const char* title, QColor colour, const QObject* receiver, const char* member, QPoint point);
    void DisconnectColor(const QObject* receiver, const char* member);

    // Red in bits 0-7, green 8-15, blue 16-23, alpha 24-31.
    unsigned int GetColorABGR();
    void SetColorABGR(unsigned int value);
    void UpdateColor();

    Ui_MiniColorSelector* m_pUi = nullptr;
    // Invalid until a caller gives it a value; held in RGB or HSV form, whichever the last change used.
    QColor m_cColor;
    // Set while the editor writes into its own controls, so their signals do not feed back.
    bool m_bUpdating = false;
    bool m_bZizDropper = false;

signals:
    void colorChanged(QColor cColor);
    void doneEditing();

public slots:
    void SetColor(const QColor& cColor);
    void SetRed(int iValue);
    void SetGreen(int iValue);
    void SetBlue(int iValue);
    void SetHue(int iValue);
    void SetSaturation(int iValue);
    void SetValue(int iValue);
    void SetBrightHue(int iValue);
    void SetGray(int iValue);
    void SetRed();
    void SetGreen();
    void SetBlue();
    void SetHue();
    void SetSaturation();
    void SetValue();
    void ZizDropper();
    void LastClicked();

protected:
    void hideEvent(QHideEvent* pEvent) override;
    void keyPressEvent(QKeyEvent* pEvent) override;
    void mousePressEvent(QMouseEvent* pEvent) override;

private:
    // A field's entry as a fraction 0-1, rounded to thousandths; the field then shows it.
    float HandleTextNumberEntry(QLineEdit* pField);
    void SetColorAndUpdate(const QColor& cColor);
    void SetRgbChannel(void (QColor::*pSet)(int), int iValue);
    void SetRgbChannelF(void (QColor::*pSet)(float), QLineEdit* pField);
    void UpdateGradients(const QColor& cHsv);
    void ConnectControls();
};
