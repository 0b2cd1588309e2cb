#pragma once

#include "reports/WorkbookWriter.h"

#include <QByteArray>
#include <QFile>

namespace capa {

// The Excel 2.x worksheet (BIFF2): records straight to the file through a small buffer. Texts are
// stored in Windows-1252 (what it cannot hold becomes "?") and cut to 255 bytes, the most a LABEL
// record holds. A sheet has at most 65,536 rows and 256 columns.
class TFileXLS : public WorkbookWriter {
public:
    explicit TFileXLS(ErrorReporter *errors) : WorkbookWriter(errors) {}
    ~TFileXLS() override;

    QString extension() const override { return QStringLiteral(".xls"); }

    // Windows-1252 bytes of `text`, at most `maxBytes` of them.
    static QByteArray toWindows1252(const QString &text, int maxBytes = 255);

protected:
    bool create(const QString &fileName, const Options &options) override;
    void columnWidth(int first, int last, double width) override;
    void writeNumber(int row, int column, double value, const CellStyle &style) override;
    void writeText(int row, int column, const QString &value, const CellStyle &style) override;
    void writeDate(int row, int column, qint64 serial, const CellStyle &style) override;
    void writeBool(int row, int column, bool value, const CellStyle &style) override;
    void writeBlank(int row, int column, const CellStyle &style) override;
    bool finish() override;
    int maxRows() const override { return 65536; }
    int maxColumns() const override { return 256; }

private:
    void record(quint16 type, const QByteArray &data);
    // Appends a cell record's header and attributes and returns where its `valueSize` bytes go.
    char *cell(quint16 type, int row, int column, const CellStyle &style, int valueSize);
    void flushIfFull();
    void flush();

    QFile m_file;
    QByteArray m_buffer;
    bool m_protect = false;
    bool m_writeFailed = false;
};

} // namespace capa
