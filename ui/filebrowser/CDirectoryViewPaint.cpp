#include "ui/filebrowser/CDirectoryView.h"

#include "ui/filebrowser/CIconLoader.h"
#include "ziz/core/ZizSysApp.h"

#include <QDateTime>
#include <QFileInfo>
#include <QPaintEvent>
#include <QPainter>
#include <QTextLayout>

#include <FreeImage.h>

#include <algorithm>

namespace
{
bool IsLoadable(const CDirectoryView::SItem& sItem)
{
    return sItem.m_bPending && sItem.m_nIcon >= CDirectoryView::c_nIconTree &&
           sItem.m_nIcon <= CDirectoryView::c_nIconMesh;
}

void Request(CIconLoader& cLoader, const CDirectoryView::SItem& sItem)
{
    SIconLoad sLoad;
    sLoad.m_strPath = sItem.m_strPath;
    cLoader.Load(sLoad);
}
} // namespace

void CDirectoryView::paintEvent(QPaintEvent* event)
{
    QPainter cPainter(this);
    const QRect cExposed = event->rect();
    RequestThumbnails(cExposed);
    RescaleThumbnails(cExposed);
    PaintEntries(cPainter, cExposed);
    if (m_eType == eDetails)
        PaintDetailColumns(cPainter, cExposed);
}

void CDirectoryView::RequestThumbnails(const QRect& cExposed)
{
    m_pIconLoader->ClearWaiting();
    const auto itSelected =
        std::find_if(m_vVisible.begin(), m_vVisible.end(), [](const SItem* p) { return p->m_bSelected; });
    if (itSelected != m_vVisible.end() && IsLoadable(**itSelected))
        Request(*m_pIconLoader, **itSelected);
    for (const SItem* pItem : m_vVisible)
        if (!pItem->m_bSelected && pItem->m_cRect.intersects(cExposed) && IsLoadable(*pItem))
            Request(*m_pIconLoader, *pItem);
}

void CDirectoryView::RescaleThumbnails(const QRect& cExposed)
{
    const float fRatio = ZizSysApp::m_pZizSysApp->GetDisplayScaling(true);
    const int nCount = int(m_vVisible.size());
#pragma omp parallel for schedule(static)
    for (int i = 0; i < nCount; ++i)
    {
        SItem& sItem = *m_vVisible[i];
        if (sItem.m_nIcon != c_nIconThumbnail || !sItem.m_pThumbnail || sItem.m_pScaled ||
            !sItem.m_cRect.intersects(cExposed))
            continue;
        int nSide = sItem.m_cRect.width();
        if (m_eType == eDetails)
            nSide = sItem.m_cRect.height();
        else if (m_eType == eDescriptions)
            nSide = (sItem.m_cRect.width() + 10) / 3 - 10;
        const int w = int(FreeImage_GetWidth(sItem.m_pThumbnail));
        const int h = int(FreeImage_GetHeight(sItem.m_pThumbnail));
        const float f = float(nSide) * fRatio / float(std::max(w, h));
        sItem.m_pScaled =
            FreeImage_Rescale(sItem.m_pThumbnail, int(float(w) * f), int(float(h) * f), FILTER_CATMULLROM);
    }
}

QImage CDirectoryView::Picture(SItem& sItem, int nSide)
{
    if (sItem.m_nIcon == c_nIconThumbnail)
    {
        if (!sItem.m_pScaled)
            return QImage();
        QImage cImage(FreeImage_GetBits(sItem.m_pScaled), int(FreeImage_GetWidth(sItem.m_pScaled)),
                      int(FreeImage_GetHeight(sItem.m_pScaled)), int(FreeImage_GetPitch(sItem.m_pScaled)),
                      QImage::Format_RGB32);
        cImage.setDevicePixelRatio(ZizSysApp::m_pZizSysApp->GetDisplayScaling(true));
        return cImage;
    }
    QImage* apSources[] = {&m_cFileIcon,     &m_cTreeFileIcon, &m_cImageFileIcon,
                           &m_cMeshFileIcon, nullptr,          &m_cFolderIcon};
    QImage* apScaled[] = {
        &m_cFileIconScaled,  &m_cTreeFileIconScaled, &m_cImageFileIconScaled, &m_cMeshFileIconScaled, nullptr,
        &m_cFolderIconScaled};
    const int nKind = std::clamp(sItem.m_nIcon, 0, 5);
    if (!apScaled[nKind])
        return QImage();
    if (apScaled[nKind]->isNull() && !apSources[nKind]->isNull())
        *apScaled[nKind] = apSources[nKind]->scaledToWidth(std::max(1, nSide), Qt::SmoothTransformation);
    return *apScaled[nKind];
}

void CDirectoryView::PaintEntries(QPainter& cPainter, const QRect& cExposed)
{
    for (qsizetype i = 0; i < m_vVisible.size(); ++i)
    {
        SItem& sItem = *m_vVisible[i];
        const QRect& r = sItem.m_cRect;
        if (!r.intersects(cExposed))
            continue;
        int nSide = r.width();
        if (m_eType == eDetails)
            nSide = r.height();
        else if (m_eType == eDescriptions)
            nSide = r.width() / 3;
        const QImage cPicture = Picture(sItem, nSide);
        if (m_eType == eDetails && i % 2 == 0)
            cPainter.fillRect(QRect(QPoint(r.left(), r.top() - 2), QPoint(r.right(), r.bottom() + 2)),
                              QColor("#4f4f4f").darker(125));
        if (sItem.m_bSelected)
            cPainter.fillRect(r.adjusted(-2, -2, 2, 2), palette().color(QPalette::Active, QPalette::Highlight));
        const qreal pw = cPicture.width() / cPicture.devicePixelRatio();
        const qreal ph = cPicture.height() / cPicture.devicePixelRatio();
        if (m_eType == eDetails)
        {
            if (!cPicture.isNull())
                cPainter.drawImage(QPointF(r.left() + int(r.height() - pw) / 2, r.top() + int(r.height() - ph) / 2),
                                   cPicture);
            continue;
        }
        if (!cPicture.isNull())
        {
            if (m_eType == eDescriptions)
                cPainter.drawImage(r.topLeft(), cPicture);
            else
                cPainter.drawImage(QPointF(r.left() + int(r.width() - pw) / 2, r.top() + int(r.width() - ph) / 2),
                                   cPicture);
        }
        cPainter.setPen(
            palette().color(QPalette::Active, sItem.m_bSelected ? QPalette::HighlightedText : QPalette::Text));
        sItem.m_pNameLayout->draw(&cPainter, QPointF(0, 0));
        if (m_eType == eDescriptions && sItem.m_pDescriptionLayout)
            sItem.m_pDescriptionLayout->draw(&cPainter, QPointF(0, 0));
    }
}

void CDirectoryView::PaintDetailColumns(QPainter& cPainter, const QRect& cExposed)
{
    const qreal fRatio = ZizSysApp::m_pZizSysApp->GetDisplayScaling(true);
    const QTextOption cLeft(Qt::AlignLeft | Qt::AlignVCenter);
    const QTextOption cRight(Qt::AlignRight | Qt::AlignVCenter);
    const QPen cSeparator(QColor(140, 140, 140), fRatio, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    for (SItem* pItem : m_vVisible)
    {
        const QRect& r = pItem->m_cRect;
        if (!r.intersects(cExposed))
            continue;
        const int x = r.left() + r.height() + 10;
        const int nTop = r.top() + 2;
        const int nTextHeight = r.height() - 4;
        int nNameEnd = r.right() - 2;
        const QFileInfo cInfo(pItem->m_strPath);
        if (!cInfo.isDir())
        {
            const int nNE = x + m_nNameWidth;
            const int nSE = nNE + m_nSizeWidth + 30;
            cPainter.drawText(QRectF(nNE + 10, nTop, m_nSizeWidth + 20, nTextHeight),
                              HumanReadableSize(float(cInfo.size())), cRight);
            cPainter.save();
            cPainter.setPen(cSeparator);
            cPainter.drawLine(nNE + 15, r.bottom() + 2, nNE + 15, r.top() - 2);
            cPainter.restore();
            cPainter.drawText(QRectF(nSE - 1, nTop, m_nDateWidth + 20, nTextHeight),
                              cInfo.fileTime(QFileDevice::FileModificationTime).toString(g_strDateFormat), cRight);
            cPainter.save();
            cPainter.setPen(cSeparator);
            cPainter.drawLine(nSE + 4, r.bottom() + 2, nSE + 4, r.top() - 2);
            cPainter.restore();
            nNameEnd = nSE - 1;
        }
        cPainter.setPen(
            palette().color(QPalette::Active, pItem->m_bSelected ? QPalette::HighlightedText : QPalette::Text));
        cPainter.drawText(QRectF(x, nTop, nNameEnd - x, nTextHeight), pItem->m_pNameLayout->text(), cLeft);
    }
}
