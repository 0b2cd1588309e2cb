#pragma once
// The images a certificate benchmark prints: a logo of flat colours and sharp edges, and a signature
// stroke with soft (antialiased) edges, as PNG files both sides of a benchmark draw.

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QString>

#include <cmath>

namespace capa::bench {

struct CertificateImages {
    QString logo;
    QString signature;
};

// Writes logo.png and firma.png into `folder`; stops the benchmark when it cannot.
inline CertificateImages writeCertificateImages(const QString &folder)
{
    QImage logo(600, 270, QImage::Format_RGB32);
    logo.fill(QColor(20, 60, 120));
    QPainter(&logo).fillRect(40, 40, 200, 190, QColor(230, 180, 20));
    QImage signature(500, 200, QImage::Format_ARGB32);
    signature.fill(Qt::transparent);
    {
        QPainter pen(&signature);
        pen.setRenderHint(QPainter::Antialiasing);
        pen.setPen(QPen(Qt::darkBlue, 3));
        QPainterPath stroke(QPointF(0, 100));
        for (int x = 1; x < 500; ++x)
            stroke.lineTo(x, 100 + 60 * std::sin(x / 25.0));
        pen.drawPath(stroke);
    }
    const CertificateImages files{folder + QStringLiteral("/logo.png"), folder + QStringLiteral("/firma.png")};
    if (!logo.save(files.logo) || !signature.save(files.signature))
        qFatal("cannot write the images in %s", qPrintable(folder));
    return files;
}

} // namespace capa::bench
