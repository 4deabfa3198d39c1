#include "ui/widgets/CSVGIconEngine.h"

#include "ziz/core/ZizSysApp.h"

#include <QFileInfo>
#include <QPainter>
#include <QPen>
#include <QPixmap>
#include <QSvgRenderer>

std::map<QString, QSvgRenderer*> CSVGIconEngine::m_mapIcons;

namespace
{
QSvgRenderer* RendererFor(const QString& strName)
{
    auto it = CSVGIconEngine::m_mapIcons.find(strName);
    if (it != CSVGIconEngine::m_mapIcons.end())
        return it->second;
    std::string strFolder;
    if (ZizSysApp::m_pZizSysApp != nullptr)
        strFolder = ZizSysApp::m_pZizSysApp->GetExePath();
    // A missing or broken file still gets its entry: it draws nothing and is not read again.
    const QString strPath = QString::fromStdString(strFolder) + "/../app_data/svg/" + strName + ".svg";
    // A missing file is not handed to the renderer, which would print a warning for it.
    QSvgRenderer* pRenderer = QFileInfo::exists(strPath) ? new QSvgRenderer(strPath) : new QSvgRenderer;
    CSVGIconEngine::m_mapIcons.emplace(strName, pRenderer);
    return pRenderer;
}
} // namespace

CSVGIconEngine::CSVGIconEngine(QString strName, QColor colTint, bool bCornerMark)
    : m_strName(std::move(strName)), m_colTint(colTint), m_bCornerMark(bCornerMark)
{
    if (m_colTint == QColor(Qt::transparent))
        m_colTint = QColor::fromString("#f2f2f2");
}

CSVGIconEngine::~CSVGIconEngine() = default;

void CSVGIconEngine::paint(QPainter* pPainter, const QRect& rect, QIcon::Mode eMode, QIcon::State)
{
    const QColor col = eMode == QIcon::Disabled ? QColor::fromString("#7b7b7b") : m_colTint;
    QSvgRenderer* pRenderer = RendererFor(m_strName);
    if (pRenderer->isValid())
        pRenderer->render(pPainter, QRectF(rect));
    // Source-in keeps the drawing's coverage as alpha and replaces its colours by the tint.
    pPainter->setCompositionMode(QPainter::CompositionMode_SourceIn);
    pPainter->fillRect(rect, col);
    if (!m_bCornerMark)
        return;
    pPainter->setRenderHint(QPainter::Antialiasing, true);
    pPainter->setCompositionMode(QPainter::CompositionMode_SourceOver);
    pPainter->setPen(QPen(QBrush(col), 2.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    const int w = rect.width();
    const int k = w / 5;
    pPainter->drawLine(1, w - 1, k + 1, w - 1);
    pPainter->drawLine(1, w - 1, 1, w - 1 - k);
}

QPixmap CSVGIconEngine::pixmap(const QSize& size, QIcon::Mode eMode, QIcon::State eState)
{
    QPixmap pix(size);
    pix.fill(Qt::transparent);
    QPainter painter(&pix);
    paint(&painter, QRect(QPoint(0, 0), size), eMode, eState);
    painter.end();
    return pix;
}

QIconEngine* CSVGIconEngine::clone() const
{
    return new CSVGIconEngine(m_strName, m_colTint, m_bCornerMark);
}

QIcon SvgIcon(QString strName, QColor colTint)
{
    return QIcon(new CSVGIconEngine(std::move(strName), colTint, false));
}
