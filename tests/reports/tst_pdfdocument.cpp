/*
 * Checks the PDF writer in two ways: how appendNumber writes numbers, and, by running the external
 * pdftoppm and pdfimages tools on finished files, where painted shapes land and which pixels
 * embedded pictures carry. Each drawing test writes through PdfPageSink in the order beginPage,
 * paint, endPage, finish, and then reads the result from a temporary directory.
 */
#include "reports/PdfPaintEngine.h"

#include <QFile>
#include <QImage>
#include <QPainterPath>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace capa;

class TestPdfDocument : public QObject {
    Q_OBJECT

private slots:
    void numbersAreWrittenAsPdfReadsThem_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QByteArray>("written");
        QTest::newRow("whole") << 612.0 << 2 << QByteArray("612");
        QTest::newRow("leading zero of the fraction kept") << 0.05 << 2 << QByteArray("0.05");
        QTest::newRow("trailing zeros dropped") << 1.10 << 3 << QByteArray("1.1");
        // 28.3465 to two decimals is written as 28.35.
        QTest::newRow("rounded") << 28.3465 << 2 << QByteArray("28.35");
        QTest::newRow("negative") << -0.006 << 2 << QByteArray("-0.01");
        // -0.004 rounds to zero at two decimals and must come out as "0", not "-0".
        QTest::newRow("negative that rounds to zero has no sign") << -0.004 << 2 << QByteArray("0");
        // 1e-7 at four decimals is written as 0 instead of in exponent form.
        QTest::newRow("no exponent for small values") << 1e-7 << 4 << QByteArray("0");
        // NaN is written as 0.
        QTest::newRow("not a number") << qQNaN() << 2 << QByteArray("0");
    }
    void numbersAreWrittenAsPdfReadsThem()
    {
        QFETCH(double, value);
        QFETCH(int, decimals);
        QFETCH(QByteArray, written);
        QByteArray out;
        PdfDocument::appendNumber(out, value, decimals);
        QCOMPARE(out, written);
    }

    // What QPainter draws lands where it was drawn: a page turned upside down or shifted would put
    // the ink elsewhere. Read back by rendering the page.
    void shapesLandWhereTheyWereDrawn()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("formas.pdf"));
        {
            QFile out(file);
            QVERIFY(out.open(QIODevice::WriteOnly));
            PdfPageSink sink(out, QSizeF(100, 50)); // millimetres
            QPainter *p = sink.beginPage({});
            // 72 / 25.4 points per millimetre, so that the coordinates below are millimetres on
            // the 100 × 50 mm page.
            p->scale(72 / 25.4, 72 / 25.4); // millimetres from the top left
            p->fillRect(QRectF(10, 5, 20, 10), Qt::black);
            p->setPen(QPen(QColor(255, 0, 0), 2));
            p->drawLine(QPointF(60, 40), QPointF(90, 40));
            QPainterPath triangle(QPointF(50, 10));
            triangle.lineTo(70, 10);
            triangle.lineTo(60, 25);
            triangle.closeSubpath();
            p->setPen(Qt::NoPen);
            p->setBrush(QColor(0, 0, 255));
            p->drawPath(triangle);
            sink.endPage();
            QString error;
            QVERIFY2(sink.finish(&error), qPrintable(error));
        }
        QProcess render;
        // 254 dpi is 254 / 25.4 = 10 pixels per millimetre, and -singlefile names the output p.png
        // with no page number.
        render.start(QStringLiteral("pdftoppm"),
                     {QStringLiteral("-r"), QStringLiteral("254"), QStringLiteral("-png"),
                      QStringLiteral("-singlefile"), file, dir.filePath(QStringLiteral("p"))});
        QVERIFY(render.waitForFinished() && render.exitCode() == 0);
        const QImage page(dir.filePath(QStringLiteral("p.png")));
        // 100 × 50 mm at 10 pixels per millimetre gives 1000 × 500 pixels.
        QCOMPARE(page.size(), QSize(1000, 500)); // 10 pixels to the millimetre
        const auto at = [&](double xMm, double yMm) { return page.pixelColor(qRound(xMm * 10), qRound(yMm * 10)); };
        // (20, 10) lies inside the box spanning 10 to 30 mm across and 5 to 15 mm down.
        QCOMPARE(at(20, 10), QColor(Qt::black));
        QCOMPARE(at(5, 10), QColor(Qt::white));
        QCOMPARE(at(20, 40), QColor(Qt::white)); // where the box would be upside down
        // (75, 40) lies on the red line drawn from 60 to 90 mm at 40 mm.
        QCOMPARE(at(75, 40), QColor(255, 0, 0));
        // A 2 mm pen centred on 40 mm covers 39 to 41 mm, so 43 mm is clear.
        QCOMPARE(at(75, 43), QColor(Qt::white)); // the line is 2 mm thick, not more
        // (60, 15) lies inside the triangle, between its top edge at 10 mm and its apex at 25 mm.
        QCOMPARE(at(60, 15), QColor(0, 0, 255));
        // The left side runs from (50, 10) to (60, 25), so at 22 mm down it is at 58 mm across,
        // which leaves 52 outside.
        QCOMPARE(at(52, 22), QColor(Qt::white)); // outside the triangle's slanted side
    }

    // Pictures are encoded once for every document of the run; a picture of the same size drawn later
    // must still print its own pixels, and the same picture again the same ones.
    void eachDocumentShowsItsOwnPictures()
    {
        QTemporaryDir dir;
        const auto write = [&](const QString &name, const QColor &colour) {
            QImage picture(30, 20, QImage::Format_ARGB32);
            picture.fill(colour);
            // The half-transparent corner should appear as 128 in the soft mask that the checks
            // read back.
            picture.setPixelColor(0, 0, QColor(0, 0, 0, 128)); // some transparency, so a mask goes too
            QFile out(dir.filePath(name));
            if (!out.open(QIODevice::WriteOnly))
                return false;
            PdfPageSink sink(out, QSizeF(100, 50));
            sink.beginPage({})->drawImage(QRectF(10, 10, 60, 40), picture);
            sink.endPage();
            QString error;
            return sink.finish(&error);
        };
        // Same-size pictures: the second differs in colour from the first, and the third repeats
        // the first, so each must show its own pixels.
        const QList<QColor> colours{QColor(200, 0, 0), QColor(0, 0, 200), QColor(200, 0, 0)};
        for (qsizetype i = 0; i < colours.size(); ++i) {
            const QString name = QStringLiteral("doc%1.pdf").arg(i);
            QVERIFY(write(name, colours.at(i)));
            QProcess extract;
            const QString prefix = dir.filePath(QStringLiteral("img%1").arg(i));
            extract.start(QStringLiteral("pdfimages"), {QStringLiteral("-png"), dir.filePath(name), prefix});
            QVERIFY(extract.waitForFinished() && extract.exitCode() == 0);
            // pdfimages numbers the colour image 000 and its mask 001.
            const QImage colour(prefix + QStringLiteral("-000.png"));
            const QImage mask(prefix + QStringLiteral("-001.png"));
            // The picture keeps its own 30 × 20 pixels, not the size of the rectangle it was drawn
            // into.
            QCOMPARE(colour.size(), QSize(30, 20));
            QCOMPARE(colour.pixelColor(5, 5), colours.at(i));
            QCOMPARE(qGray(mask.pixel(0, 0)), 128);
            // Fully opaque pixels come out as 255 in the mask.
            QCOMPARE(qGray(mask.pixel(5, 5)), 255);
        }
    }
};

QTEST_MAIN(TestPdfDocument)
#include "tst_pdfdocument.moc"
