#pragma once

#include <QPicture>
#include <QScrollArea>

class QLabel;

namespace capa {

// Shows one page of a rendered report at a zoom; the pages are the renderer's pictures.
class ReportPageView : public QScrollArea {
    Q_OBJECT
public:
    explicit ReportPageView(QWidget *parent = nullptr);

    void setPages(QList<QPicture> pages, QSizeF pageMm);
    const QList<QPicture> &pages() const { return m_pages; }
    int pageCount() const { return static_cast<int>(m_pages.size()); }
    int currentPage() const { return m_current; } // from 0
    double zoom() const { return m_zoom; }
    // The shown page as an image (what the user sees), for checks and thumbnails.
    QImage pageImage(int page, double zoom) const;

public slots:
    void showPage(int page);
    void setZoom(double zoom);

signals:
    void pageChanged(int page);

private:
    void refresh();

    QLabel *m_label;
    QList<QPicture> m_pages;
    QSizeF m_pageMm;
    int m_current = 0;
    double m_zoom = 1.0;
};

} // namespace capa
