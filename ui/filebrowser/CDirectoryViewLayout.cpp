#include "ui/widgets/CStringValidator.h"
#include "ui/filebrowser/CDirectoryView.h"
#include "ziz/core/ZizSysApp.h"

#include <QDateTime>
#include <QFileInfo>
#include <QFontMetrics>
#include <QTextLayout>

#include <FreeImage.h>

#include <algorithm>
#include <cmath>

namespace
{
void DropScaled(CDirectoryView::SItem& sItem)
{
    if (sItem.m_pScaled)
        FreeImage_Unload(sItem.m_pScaled);
    sItem.m_pScaled = nullptr;
}

// The column of the i-th cell of a grid; a new row counts itself and starts below all before it.
int StartCell(qsizetype i, int nColumns, const QRect& cUnion, int& nRows, int& nTop)
{
    const int nColumn = int(i % nColumns);
    if (nColumn == 0)
    {
        ++nRows;
        nTop = cUnion.isNull() ? -1 : cUnion.bottom();
    }
    return nColumn;
}

// Lays the lines of a text out at (x, y) with the given width; returns the bottom of the last line.
qreal LayOutLines(QTextLayout& cLayout, const QFont& cFont, qreal x, qreal y, qreal fWidth)
{
    cLayout.setFont(cFont);
    cLayout.beginLayout();
    for (QTextLine cLine = cLayout.createLine(); cLine.isValid(); cLine = cLayout.createLine())
    {
        cLine.setLineWidth(fWidth);
        cLine.setPosition(QPointF(x, y));
        y += cLine.height();
    }
    cLayout.endLayout();
    return y;
}
} // namespace

void CDirectoryView::RecomputeLayout()
{
    m_vVisible.clear();
    const CStringValidator cSearch(m_sUserFilter.m_strText, false, true);
    for (SItem& sItem : m_vItems)
        if (IsShown(sItem, cSearch))
            m_vVisible.append(&sItem);

    const int nMargin = int(std::lround(5.0f * ZizSysApp::m_pZizSysApp->GetDisplayScaling(false)));
    m_nRows = 0;
    int nHeight = 0;
    if (m_eType == eDetails)
        nHeight = LayoutDetails(width(), nMargin);
    else if (m_eType == eDescriptions)
        nHeight = LayoutDescriptions(width(), nMargin);
    else
        nHeight = LayoutGrid(width(), nMargin);
    setMinimumHeight(std::max(0, nHeight));
    update();
    for (QImage* pIcon : {&m_cFolderIconScaled, &m_cFileIconScaled, &m_cTreeFileIconScaled, &m_cImageFileIconScaled,
                          &m_cMeshFileIconScaled})
        *pIcon = QImage();
}

int CDirectoryView::LayoutDetails(int nWidth, int nMargin)
{
    const int nRow = std::clamp(m_nItemSize / 4, 16, 256);
    m_nSizeWidth = m_nDateWidth = m_nNameWidth = 0;
    QRect cUnion;
    int nBottom = -1;
    const QFontMetrics cMetrics(font());
    for (SItem* pItem : m_vVisible)
    {
        pItem->m_cRect = QRect(QPoint(0, nBottom + nMargin), QPoint(nWidth - 1, nBottom + nMargin + nRow - 1));
        DropScaled(*pItem);
        cUnion = cUnion.united(pItem->m_cRect);
        nBottom = cUnion.bottom() + 4;
        const QFileInfo cInfo(pItem->m_strPath);
        if (!cInfo.isDir())
        {
            const QString strDate = cInfo.fileTime(QFileDevice::FileModificationTime).toString(g_strDateFormat);
            m_nDateWidth = std::max(m_nDateWidth, cMetrics.boundingRect(strDate).width());
            m_nSizeWidth =
                std::max(m_nSizeWidth, cMetrics.boundingRect(HumanReadableSize(float(cInfo.size()))).width());
        }
        m_nNameWidth = std::max(m_nNameWidth, cMetrics.boundingRect(pItem->m_pNameLayout->text()).width());
    }
    m_nRows = int(m_vVisible.size());
    return std::max(0, nBottom);
}

int CDirectoryView::LayoutGrid(int nWidth, int nMargin)
{
    const int nColumns = std::max(1, nWidth / std::max(1, m_nItemSize));
    const int nCell = std::clamp(nWidth / nColumns, 32, 516);
    QRect cUnion;
    int nTop = -1;
    for (qsizetype i = 0; i < m_vVisible.size(); ++i)
    {
        const int nColumn = StartCell(i, nColumns, cUnion, m_nRows, nTop);
        SItem* pItem = m_vVisible[i];
        const int x = nMargin + nColumn * nCell;
        const QRect cSquare(QPoint(x, nTop + nMargin), QPoint(x + nCell - 2 * nMargin - 1, nTop + nCell - 1 - nMargin));
        DropScaled(*pItem);
        LayOutLines(*pItem->m_pNameLayout, font(), x, nTop + nCell - 1, nCell - 2 * nMargin);
        pItem->m_cRect = cSquare.united(pItem->m_pNameLayout->boundingRect().toRect());
        pItem->m_cRect.setBottom(pItem->m_cRect.bottom() + 10);
        cUnion = cUnion.united(pItem->m_cRect);
    }
    return std::max(0, cUnion.isNull() ? -1 : cUnion.bottom());
}

int CDirectoryView::LayoutDescriptions(int nWidth, int nMargin)
{
    const int nColumns = std::max(1, nWidth / std::max(1, 3 * m_nItemSize));
    const int nCell = std::clamp(nWidth / nColumns, 32, 516);
    const int nIconPart = nCell / 3;
    QFont cBold = font();
    cBold.setWeight(QFont::Bold);
    QRect cUnion;
    int nTop = -1;
    for (qsizetype i = 0; i < m_vVisible.size(); ++i)
    {
        const int nColumn = StartCell(i, nColumns, cUnion, m_nRows, nTop);
        SItem* pItem = m_vVisible[i];
        const int x = nMargin + nColumn * nCell;
        QRect cRect(QPoint(x, nTop + nMargin), QPoint(x + nCell - 2 * nMargin - 1, nTop + nIconPart - nMargin - 1));
        DropScaled(*pItem);
        const int nIndent = cRect.height() + nMargin;
        const int nTextWidth = cRect.width() - nIndent;
        const qreal fNameEnd =
            LayOutLines(*pItem->m_pNameLayout, cBold, cRect.left() + nIndent, cRect.top(), nTextWidth);
        cRect = cRect.united(pItem->m_pNameLayout->boundingRect().toRect());
        if (pItem->m_pDescriptionLayout)
        {
            LayOutLines(*pItem->m_pDescriptionLayout, font(), cRect.left() + nIndent, fNameEnd + nMargin, nTextWidth);
            cRect = cRect.united(pItem->m_pDescriptionLayout->boundingRect().toRect());
        }
        cRect.setBottom(cRect.bottom() + 10);
        pItem->m_cRect = cRect;
        cUnion = cUnion.united(cRect);
    }
    return std::max(0, cUnion.isNull() ? -1 : cUnion.bottom());
}
