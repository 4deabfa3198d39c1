#include "app/CDavidorStyle.h"

#include "ziz/core/ZizSysApp.h"

void CDavidorStyle::drawPrimitive(PrimitiveElement eElement, const QStyleOption* pOption, QPainter* pPainter,
                                  const QWidget* pWidget) const
{
    if (eElement == PE_FrameFocusRect)
        return;
    QProxyStyle::drawPrimitive(eElement, pOption, pPainter, pWidget);
}

int CDavidorStyle::pixelMetric(PixelMetric eMetric, const QStyleOption* pOption, const QWidget* pWidget) const
{
    const int nBase = QProxyStyle::pixelMetric(eMetric, pOption, pWidget);
    if (eMetric != PM_MessageBoxIconSize)
        return nBase;
    const float fScaling = ZizSysApp::m_pZizSysApp ? ZizSysApp::m_pZizSysApp->GetDisplayScaling(false) : 1.0f;
    return static_cast<int>(static_cast<float>(nBase) * fScaling + 0.5f);
}

QSize CDavidorStyle::sizeFromContents(ContentsType eType, const QStyleOption* pOption, const QSize& cSize,
                                      const QWidget* pWidget) const
{
    return QProxyStyle::sizeFromContents(eType, pOption, cSize, pWidget);
}

int CDavidorStyle::styleHint(StyleHint eHint, const QStyleOption* pOption, const QWidget* pWidget,
                             QStyleHintReturn* pReturn) const
{
    switch (eHint)
    {
    case SH_ComboBox_Popup:
    case SH_DialogButtonBox_ButtonsHaveIcons:
        return 0;
    case SH_Menu_SloppySubMenus:
        return 1;
    default:
        return QProxyStyle::styleHint(eHint, pOption, pWidget, pReturn);
    }
}
