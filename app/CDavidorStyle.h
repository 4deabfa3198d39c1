#pragma once

#include <QProxyStyle>

// The program's style: Fusion without focus rectangles, icon-less dialog buttons, plain combo
// lists and sloppy sub-menus; message-box icons follow the display scaling.
class CDavidorStyle : public QProxyStyle
{
    Q_OBJECT

public:
    explicit CDavidorStyle(const QString& strBaseStyle) : QProxyStyle(strBaseStyle) {}

    void drawPrimitive(PrimitiveElement eElement, const QStyleOption* pOption, QPainter* pPainter,
                       const QWidget* pWidget = nullptr) const override;
    int pixelMetric(PixelMetric eMetric, const QStyleOption* pOption = nullptr,
                    const QWidget* pWidget = nullptr) const override;
    QSize sizeFromContents(ContentsType eType, const QStyleOption* pOption, const QSize& cSize,
                           const QWidget* pWidget) const override;
    int styleHint(StyleHint eHint, const QStyleOption* pOption = nullptr, const QWidget* pWidget = nullptr,
                  QStyleHintReturn* pReturn = nullptr) const override;
};
