#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

class QHBoxLayout;
class QLabel;
class CColorSliderWidget;

// A colour slider bar with a small label beside it.
class CColorSliderGroup : public QWidget
{
    Q_OBJECT

public:
    explicit CColorSliderGroup(QWidget* parent = nullptr, QString text = QString(), QColor first = QColor(Qt::black),
                               QColor second = QColor(Qt::white), bool labelRight = false);

    void setMinMaxValues(int min, int max);
    void setLabelRight(bool bRight);
    void addMargin();
    int value() const { return m_nValue; }
    CColorSliderWidget* GetSlider() const { return m_pSlider; }
    QLabel* GetLabel() const { return m_pLabel; }

public slots:
    void setValue(int value);

signals:
    void valueChanged(int nValue);

private:
    QHBoxLayout* m_pLayout = nullptr;
    QLabel* m_pLabel = nullptr;
    CColorSliderWidget* m_pSlider = nullptr;
    int m_nValue = 0;
};
