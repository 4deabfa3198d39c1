#include "ui/dialogs/CMiniColorDialog.h"

#include "ui/dialogs/MiniColorSelectorForm.h"
#include "ui/widgets/CSVGIconEngine.h"
#include "ui/widgets/ColorPacking.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMetaMethod>

#include <algorithm>
#include <cmath>

namespace
{
QString FieldText(double dValue, int nDigits)
{
    return QString::number(dValue, 'g', nDigits);
}

QColor HsvWithAlpha(int h, int s, int v, const QColor& cAlphaFrom)
{
    return QColor::fromHsv(h, s, v, cAlphaFrom.alpha());
}

QColor HsvFWithAlpha(float h, float s, float v, const QColor& cAlphaFrom)
{
    return QColor::fromHsvF(h, s, v, cAlphaFrom.alphaF());
}

bool IsPickModeEndKey(int nKey)
{
    return nKey == Qt::Key_Escape || nKey == Qt::Key_Space || nKey == Qt::Key_Return || nKey == Qt::Key_Enter;
}
} // namespace

CMiniColorDialog::CMiniColorDialog(QWidget* parent) : CClickAwayDialog(parent), m_pUi(new Ui_MiniColorSelector)
{
    m_pUi->setupUi(this);
    ConnectControls();
    m_pUi->m_pwBrightHue->m_vColors.clear();
    for (int h = 0; h <= 360; h += 60)
        m_pUi->m_pwBrightHue->m_vColors.push_back(QColor::fromHsv(h % 360, 255, 255));
    m_pUi->m_pwGray->m_vColors = {QColor(0, 0, 0), QColor(255, 255, 255)};
    m_pUi->m_pwLast->setIcon(SvgIcon("clock-counter-clockwise", QColor(0, 0, 0, 0)));
    UpdateColor();
}

CMiniColorDialog::~CMiniColorDialog()
{
    delete m_pUi;
}

void CMiniColorDialog::ConnectControls()
{
    Ui_MiniColorSelector& ui = *m_pUi;
    const auto slider = &QSlider::valueChanged;
    const auto field = &QLineEdit::editingFinished;
    connect(ui.m_pwHue, slider, this, qOverload<int>(&CMiniColorDialog::SetHue));
    connect(ui.m_pwSaturation, slider, this, qOverload<int>(&CMiniColorDialog::SetSaturation));
    connect(ui.m_pwValue, slider, this, qOverload<int>(&CMiniColorDialog::SetValue));
    connect(ui.m_pwRed, slider, this, qOverload<int>(&CMiniColorDialog::SetRed));
    connect(ui.m_pwGreen, slider, this, qOverload<int>(&CMiniColorDialog::SetGreen));
    connect(ui.m_pwBlue, slider, this, qOverload<int>(&CMiniColorDialog::SetBlue));
    connect(ui.m_pwBrightHue, slider, this, &CMiniColorDialog::SetBrightHue);
    connect(ui.m_pwGray, slider, this, &CMiniColorDialog::SetGray);
    connect(ui.m_pwHueEdit, field, this, qOverload<>(&CMiniColorDialog::SetHue));
    connect(ui.m_pwSaturationEdit, field, this, qOverload<>(&CMiniColorDialog::SetSaturation));
    connect(ui.m_pwValueEdit, field, this, qOverload<>(&CMiniColorDialog::SetValue));
    connect(ui.m_pwRedEdit, field, this, qOverload<>(&CMiniColorDialog::SetRed));
    connect(ui.m_pwGreenEdit, field, this, qOverload<>(&CMiniColorDialog::SetGreen));
    connect(ui.m_pwBlueEdit, field, this, qOverload<>(&CMiniColorDialog::SetBlue));
    connect(ui.m_pwLast, &QPushButton::clicked, this, &CMiniColorDialog::LastClicked);
}

void CMiniColorDialog::EditColor(const char* title, QColor colour, const QObject* receiver, const char* member,
                                 QPoint point)
{
    // The colour reaches no caller here: the connection is made below.
    m_cColor = colour.toRgb();
    UpdateColor();
    m_pUi->m_pwLast->SetColor(colour);
    m_pUi->m_pwLast->update();
    setWindowTitle(title != nullptr ? QString::fromUtf8(title) : QString());
    move(point);
    AdjustPosition();
    showNormal();
    raise();
    activateWindow();
    setFocus();
    connect(this, SIGNAL(colorChanged(QColor)), receiver, member);
    QCoreApplication::processEvents();
}

void CMiniColorDialog::DisconnectColor(const QObject* receiver, const char* member)
{
    disconnect(this, nullptr, receiver, member);
}

unsigned int CMiniColorDialog::GetColorABGR()
{
    return PackColorABGR(m_cColor);
}

void CMiniColorDialog::SetColorABGR(unsigned int value)
{
    m_cColor = UnpackColorABGR(value);
    UpdateColor();
}

void CMiniColorDialog::SetColor(const QColor& cColor)
{
    m_cColor = cColor;
    UpdateColor();
}

void CMiniColorDialog::UpdateColor()
{
    Ui_MiniColorSelector& ui = *m_pUi;
    m_bUpdating = true;
    QColor cHsv = m_cColor.toHsv();
    // A grey has no hue; it enters the editor as hue 0, so the HSV controls always have one.
    if (cHsv.hsvHue() == -1)
    {
        cHsv.setHsv(0, cHsv.hsvSaturation(), cHsv.value(), m_cColor.alpha());
        m_cColor = cHsv.toRgb();
    }
    ui.m_pwRed->setValue(m_cColor.red());
    ui.m_pwGreen->setValue(m_cColor.green());
    ui.m_pwBlue->setValue(m_cColor.blue());
    ui.m_pwHue->setValue(cHsv.hsvHue());
    ui.m_pwSaturation->setValue(m_cColor.hsvSaturation());
    ui.m_pwValue->setValue(m_cColor.value());

    ui.m_pwRedEdit->setText(FieldText(m_cColor.redF(), 3));
    ui.m_pwGreenEdit->setText(FieldText(m_cColor.greenF(), 3));
    ui.m_pwBlueEdit->setText(FieldText(m_cColor.blueF(), 3));
    ui.m_pwHueEdit->setText(FieldText(cHsv.hsvHue() / 360.0, 3));
    ui.m_pwSaturationEdit->setText(FieldText(cHsv.hsvSaturationF(), 3));
    ui.m_pwValueEdit->setText(FieldText(cHsv.valueF(), 3));

    UpdateGradients(cHsv);
    const int r = m_cColor.red();
    ui.m_pwGray->setValue(r == m_cColor.green() && r == m_cColor.blue() ? r : 0);
    const bool bBright = cHsv.hsvSaturation() == 255 && cHsv.value() == 255;
    ui.m_pwBrightHue->setValue(bBright ? cHsv.hsvHue() : 0);
    ui.m_pColorSpace->SetColor(m_cColor);
    ui.m_pColorSpace->update();
    m_bUpdating = false;
    update();
    emit colorChanged(m_cColor);
}

void CMiniColorDialog::UpdateGradients(const QColor& cHsv)
{
    Ui_MiniColorSelector& ui = *m_pUi;
    const int r = m_cColor.red();
    const int g = m_cColor.green();
    const int b = m_cColor.blue();
    const int h = cHsv.hsvHue();
    const int s = cHsv.hsvSaturation();
    const int v = cHsv.value();
    ui.m_pwRed->m_vColors = {QColor(0, g, b), QColor(255, g, b)};
    ui.m_pwGreen->m_vColors = {QColor(r, 0, b), QColor(r, 255, b)};
    ui.m_pwBlue->m_vColors = {QColor(r, g, 0), QColor(r, g, 255)};
    ui.m_pwHue->m_vColors.clear();
    for (int k = 0; k <= 6; ++k)
        ui.m_pwHue->m_vColors.push_back(QColor::fromHsv((60 * k) % 360, s, v));
    ui.m_pwSaturation->m_vColors = {QColor::fromHsv(h, 0, v), QColor::fromHsv(h, 255, v)};
    ui.m_pwValue->m_vColors = {QColor::fromHsv(h, s, 0), QColor::fromHsv(h, s, 255)};
    for (CColorSlider* pSlider : {ui.m_pwRed, ui.m_pwGreen, ui.m_pwBlue, ui.m_pwHue, ui.m_pwSaturation, ui.m_pwValue})
        pSlider->update();
}

void CMiniColorDialog::SetColorAndUpdate(const QColor& cColor)
{
    m_cColor = cColor;
    UpdateColor();
}

void CMiniColorDialog::SetRgbChannel(void (QColor::*pSet)(int), int iValue)
{
    if (m_bUpdating)
        return;
    QColor c = m_cColor.toRgb();
    (c.*pSet)(iValue);
    SetColorAndUpdate(c);
}

void CMiniColorDialog::SetRgbChannelF(void (QColor::*pSet)(float), QLineEdit* pField)
{
    if (m_bUpdating)
        return;
    QColor c = m_cColor.toRgb();
    (c.*pSet)(HandleTextNumberEntry(pField));
    SetColorAndUpdate(c);
}

void CMiniColorDialog::SetRed(int iValue)
{
    SetRgbChannel(&QColor::setRed, iValue);
}

void CMiniColorDialog::SetGreen(int iValue)
{
    SetRgbChannel(&QColor::setGreen, iValue);
}

void CMiniColorDialog::SetBlue(int iValue)
{
    SetRgbChannel(&QColor::setBlue, iValue);
}

void CMiniColorDialog::SetHue(int iValue)
{
    if (!m_bUpdating)
        SetColorAndUpdate(HsvWithAlpha(iValue, m_cColor.hsvSaturation(), m_cColor.value(), m_cColor));
}

void CMiniColorDialog::SetSaturation(int iValue)
{
    if (!m_bUpdating)
        SetColorAndUpdate(HsvWithAlpha(m_cColor.hsvHue(), iValue, m_cColor.value(), m_cColor));
}

void CMiniColorDialog::SetValue(int iValue)
{
    if (!m_bUpdating)
        SetColorAndUpdate(HsvWithAlpha(m_cColor.hsvHue(), m_cColor.hsvSaturation(), iValue, m_cColor));
}

void CMiniColorDialog::SetBrightHue(int iValue)
{
    if (!m_bUpdating)
        SetColorAndUpdate(HsvWithAlpha(iValue, 255, 255, m_cColor));
}

void CMiniColorDialog::SetGray(int iValue)
{
    if (!m_bUpdating)
        SetColorAndUpdate(QColor(iValue, iValue, iValue, m_cColor.alpha()));
}

void CMiniColorDialog::SetRed()
{
    SetRgbChannelF(&QColor::setRedF, m_pUi->m_pwRedEdit);
}

void CMiniColorDialog::SetGreen()
{
    SetRgbChannelF(&QColor::setGreenF, m_pUi->m_pwGreenEdit);
}

void CMiniColorDialog::SetBlue()
{
    SetRgbChannelF(&QColor::setBlueF, m_pUi->m_pwBlueEdit);
}

void CMiniColorDialog::SetHue()
{
    if (m_bUpdating)
        return;
    const float fHue = HandleTextNumberEntry(m_pUi->m_pwHueEdit);
    SetColorAndUpdate(HsvFWithAlpha(fHue, m_cColor.hsvSaturationF(), m_cColor.valueF(), m_cColor));
}

void CMiniColorDialog::SetSaturation()
{
    if (m_bUpdating)
        return;
    const float fSaturation = HandleTextNumberEntry(m_pUi->m_pwSaturationEdit);
    SetColorAndUpdate(HsvFWithAlpha(m_cColor.hsvHueF(), fSaturation, m_cColor.valueF(), m_cColor));
}

void CMiniColorDialog::SetValue()
{
    if (m_bUpdating)
        return;
    const float fValue = HandleTextNumberEntry(m_pUi->m_pwValueEdit);
    SetColorAndUpdate(HsvFWithAlpha(m_cColor.hsvHueF(), m_cColor.hsvSaturationF(), fValue, m_cColor));
}

void CMiniColorDialog::LastClicked()
{
    SetColorAndUpdate(m_pUi->m_pwLast->m_cColor);
}

float CMiniColorDialog::HandleTextNumberEntry(QLineEdit* pField)
{
    bool bNumber = false;
    double dValue = pField->text().toDouble(&bNumber);
    // Not-a-number would pass the rounding and the clamp untouched; it counts as no number.
    if (!bNumber || std::isnan(dValue))
        dValue = 0.0;
    dValue = std::floor(static_cast<float>(dValue * 1000.0 + 0.5)) * 0.001;
    const float fValue = static_cast<float>(std::clamp(dValue, 0.0, 1.0));
    m_bUpdating = true;
    pField->setText(FieldText(fValue, 6));
    m_bUpdating = false;
    return fValue;
}

void CMiniColorDialog::ZizDropper()
{
    m_bZizDropper = true;
    grabMouse(Qt::CrossCursor);
    m_bAllowClose = false;
}

void CMiniColorDialog::keyPressEvent(QKeyEvent* pEvent)
{
    if (!m_bZizDropper || !IsPickModeEndKey(pEvent->key()))
    {
        CClickAwayDialog::keyPressEvent(pEvent);
        return;
    }
    releaseMouse();
    setCursor(Qt::ArrowCursor);
    m_bZizDropper = false;
    // Ending the mode gives click-away closing back, or the editor could never close that way again.
    m_bAllowClose = true;
    pEvent->accept();
}

void CMiniColorDialog::mousePressEvent(QMouseEvent* pEvent)
{
    CClickAwayDialog::mousePressEvent(pEvent);
}

void CMiniColorDialog::hideEvent(QHideEvent* pEvent)
{
    emit doneEditing();
    // Every signal a caller may have connected goes, QDialog's own included; QObject's and
    // QWidget's stay, because Qt's own bookkeeping listens to destroyed().
    const QMetaObject* pMeta = metaObject();
    for (int i = QDialog::staticMetaObject.methodOffset(); i < pMeta->methodCount(); ++i)
    {
        const QMetaMethod method = pMeta->method(i);
        if (method.methodType() == QMetaMethod::Signal)
            disconnect(this, method, nullptr, QMetaMethod());
    }
    CClickAwayDialog::hideEvent(pEvent);
}
