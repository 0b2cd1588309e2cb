#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

namespace capa::test {

// A PDF as a reader sees it: pdftotext -layout, one entry per page.
inline QStringList pdfPages(const QString &file)
{
    QProcess reader;
    reader.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
    if (!reader.waitForFinished(60000) || reader.exitCode() != 0)
        return {};
    QStringList pages = QString::fromUtf8(reader.readAllStandardOutput()).split(u'\f');
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

// How many images the PDF draws (pdfimages -list: two header lines, then one line per image).
inline int pdfImageCount(const QString &file)
{
    QProcess lister;
    lister.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), file});
    if (!lister.waitForFinished(60000) || lister.exitCode() != 0)
        return -1;
    return static_cast<int>(QString::fromUtf8(lister.readAllStandardOutput()).trimmed().split(u'\n').size()) - 2;
}

} // namespace capa::test
