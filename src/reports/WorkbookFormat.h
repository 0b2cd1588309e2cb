#pragma once

#include <QString>

#include <memory>

namespace capa {

class Config;
class ErrorReporter;
class WorkbookWriter;

// The file format of the exported workbooks: the Excel 2.x worksheet by default, or .xlsx when
// config.ini says FORMATOEXCEL=XLSX in section VARIABLES.
enum class WorkbookFormat { Xls, Xlsx };

WorkbookFormat workbookFormat(const Config &config);
// "xls" or "xlsx" (any case); nothing else.
bool parseWorkbookFormat(const QString &text, WorkbookFormat *format);

// The name with the format's extension in place of its own: "reporteGeneral.xls" stays as it is for
// .xls and becomes "reporteGeneral.xlsx" for .xlsx; the folder is kept.
QString workbookFileName(const QString &fileName, WorkbookFormat format);

std::unique_ptr<WorkbookWriter> makeWorkbookWriter(WorkbookFormat format, ErrorReporter *errors);

} // namespace capa
