#pragma once

#include "ui/widgets/CColorButton.h"
#include "ui/widgets/CColorSlider.h"

#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

// The widgets of the small colour editor, built in code in the shape of a designer form: one
// member per widget, named after its object name.
class Ui_MiniColorSelector
{
public:
    QVBoxLayout* verticalLayout_2;
    QGroupBox* groupBox;
    QVBoxLayout* verticalLayout;
    QGridLayout* gridLayout_2;
    CColorSlider* m_pwBrightHue;
    CColorButton* m_pwLast;
    CColorSlider* m_pwGray;
    CColorButton* m_pColorSpace;
    QGridLayout* gridLayout;
    CColorSlider* m_pwRed;
    QLabel* label_4;
    QLabel* label_5;
    CColorSlider* m_pwValue;
    QLabel* label_3;
    CColorSlider* m_pwGreen;
    QLabel* label_6;
    CColorSlider* m_pwSaturation;
    QLabel* label_2;
    CColorSlider* m_pwHue;
    QLabel* label;
    CColorSlider* m_pwBlue;
    QLineEdit* m_pwHueEdit;
    QLineEdit* m_pwSaturationEdit;
    QLineEdit* m_pwValueEdit;
    QLineEdit* m_pwRedEdit;
    QLineEdit* m_pwGreenEdit;
    QLineEdit* m_pwBlueEdit;

    void setupUi(QDialog* pDialog);
};

namespace Ui
{
class MiniColorSelector : public Ui_MiniColorSelector
{
};
} // namespace Ui
