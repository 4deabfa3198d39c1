#include "ui/widgets/CMdiAreaWithImage.h"

#include "ziz/core/ZizSysApp.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include <cmath>

CMdiAreaWithImage::CMdiAreaWithImage(QWidget* parent) : QMdiArea(parent) {}

void CMdiAreaWithImage::paintEvent(QPaintEvent* event)
{
    QPainter painter(viewport());
    const QBrush brush = background();
    for (const QRect& rect : event->region())
        painter.fillRect(rect, brush.color());
    const QImage image = brush.textureImage();
    if (image.isNull())
        return;
    const int nX = static_cast<int>(std::lround((width() - image.width()) / 2.0));
    const int nY = static_cast<int>(std::lround((height() - image.height()) / 2.0));
    painter.drawImage(nX, nY, image);
}

void CMdiAreaWithImage::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // The main window is the host; its File Open command is a slot, reached by name so that
    // this layer does not depend on the application's window class.
    if (auto* pHost = dynamic_cast<QObject*>(ZizSysApp::m_pZizSysApp))
        QMetaObject::invokeMethod(pHost, "fileOpen");
    event->accept();
}
