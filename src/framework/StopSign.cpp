#include "framework/StopSign.h"

#include <QPainter>
#include <QPixmap>
#include <QPolygonF>
#include <QtMath>

namespace capa {

namespace {

QPixmap drawStopSign(int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // Octagon with flat top: vertices every 45 degrees, starting 22.5 degrees off the axis.
    const QPointF centre(size / 2.0, size / 2.0);
    const qreal radius = size / 2.0 - 1;
    QPolygonF octagon;
    for (int i = 0; i < 8; ++i) {
        const qreal angle = qDegreesToRadians(22.5 + 45.0 * i);
        octagon << centre + QPointF(radius * qCos(angle), radius * qSin(angle));
    }
    painter.setPen(QPen(Qt::white, qMax(1.0, size / 16.0)));
    painter.setBrush(QColor(0xc6, 0x28, 0x28));
    painter.drawPolygon(octagon);
    // A white bar reads as "no entry" even at 16 pixels, where letters would not.
    const qreal bar = size / 6.0;
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawRect(QRectF(size * 0.22, centre.y() - bar / 2, size * 0.56, bar));
    return pixmap;
}

} // namespace

QIcon stopSignIcon()
{
    QIcon icon;
    for (int size : {16, 24, 32, 48})
        icon.addPixmap(drawStopSign(size));
    return icon;
}

} // namespace capa
