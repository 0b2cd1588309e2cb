/*
 * Shows one page of a rendered report as a pixmap in a scroll area. setPages, showPage and setZoom
 * all go through refresh, which paints the current page into an image at the current zoom.
 * pageChanged is emitted whenever the pages or the current page change.
 */
#include "reportsui/ReportPageView.h"

#include <QLabel>
#include <QPainter>

namespace capa {

ReportPageView::ReportPageView(QWidget *parent) : QScrollArea(parent), m_label(new QLabel)
{
    setObjectName(QStringLiteral("vistaPagina"));
    m_label->setAlignment(Qt::AlignCenter);
    setWidget(m_label);
    setWidgetResizable(true);
    setAlignment(Qt::AlignCenter);
    setBackgroundRole(QPalette::Dark);
}

void ReportPageView::setPages(QList<QPicture> pages, QSizeF pageMm)
{
    m_pages = std::move(pages);
    m_pageMm = pageMm;
    // Keeps the current page when it still exists, so a re-render keeps the user's place; an empty
    // list gives page 0.
    m_current = qBound(0, m_current, qMax(0, pageCount() - 1));
    refresh();
    emit pageChanged(m_current);
}

QImage ReportPageView::pageImage(int page, double zoom) const
{
    if (page < 0 || page >= pageCount())
        return {};
    // 96 pixels per inch at 100 %: a page shows at its printed size on an ordinary screen.
    const double pixelsPerMm = 96.0 / 25.4 * zoom;
    // For example, a page 215.9 mm wide at zoom 1 comes out 816 pixels wide.
    QImage image((m_pageMm * pixelsPerMm).toSize(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    const QPicture &picture = m_pages.at(page);
    const double recorded = picture.logicalDpiX() / 25.4; // pixels per mm the picture was recorded at
    // Converts from the picture's recording resolution to the target one, so pictures recorded at
    // any DPI fill the page exactly.
    painter.scale(pixelsPerMm / recorded, pixelsPerMm / recorded);
    painter.drawPicture(0, 0, picture);
    return image;
}

void ReportPageView::showPage(int page)
{
    if (pageCount() == 0)
        return;
    const int bounded = qBound(0, page, pageCount() - 1);
    // The null-pixmap check lets the first call after construction still render page 0.
    if (bounded == m_current && !m_label->pixmap().isNull())
        return;
    m_current = bounded;
    refresh();
    emit pageChanged(m_current);
}

void ReportPageView::setZoom(double zoom)
{
    m_zoom = qBound(0.25, zoom, 4.0);
    refresh();
}

void ReportPageView::refresh()
{
    // An out-of-range page gives a null image, which leaves the label empty.
    m_label->setPixmap(QPixmap::fromImage(pageImage(m_current, m_zoom)));
}

} // namespace capa
