#pragma once

#include "reports/WorkbookWriter.h"

#include <QByteArray>
#include <QHash>
#include <QStringEncoder>

struct lxw_workbook;
struct lxw_worksheet;
struct lxw_format;

namespace capa {

// The same workbook as an Office Open XML file (.xlsx) through libxlsxwriter: UTF-8 texts of up to
// 32,767 characters, dates as dates ("dd/mm/yyyy"), the registered fonts, widths and borders. It
// always runs in the library's constant-memory mode, which writes each row out as the next begins:
// rows must come in ascending order, as the export layouts write them.
class TFileXLSX : public WorkbookWriter {
public:
    explicit TFileXLSX(ErrorReporter *errors) : WorkbookWriter(errors) {}
    ~TFileXLSX() override;

    QString extension() const override { return QStringLiteral(".xlsx"); }

protected:
    bool create(const QString &fileName, const Options &options) override;
    void columnWidth(int first, int last, double width) override;
    void writeNumber(int row, int column, double value, const CellStyle &style) override;
    void writeText(int row, int column, const QString &value, const CellStyle &style) override;
    void writeDate(int row, int column, qint64 serial, const CellStyle &style) override;
    void writeBool(int row, int column, bool value, const CellStyle &style) override;
    void writeBlank(int row, int column, const CellStyle &style) override;
    bool finish() override;
    int maxRows() const override { return 1048576; }
    int maxColumns() const override { return 16384; }

private:
    lxw_format *format(const CellStyle &style, bool date = false);
    bool accept(int row);
    void check(int error, int row, int column); // reports the first failing cell

    lxw_workbook *m_workbook = nullptr;
    lxw_worksheet *m_sheet = nullptr;
    QByteArray m_path;
    QByteArray m_tmpdir;
    QHash<quint64, lxw_format *> m_formatCache; // owned by the workbook
    lxw_format *m_lastFormat = nullptr;         // cells in a row mostly repeat the format before
    quint64 m_lastFormatKey = 0;
    QByteArray m_utf8; // the text cell being written
    QStringEncoder m_encoder{QStringEncoder::Utf8, QStringEncoder::Flag::Stateless};
    int m_lastRow = -1;
    bool m_cellErrorReported = false;
};

} // namespace capa
