#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace capa {

class clsConexion;

// One row of the company's report footers (capa_piedepagina) as the footers screen edits it. Sides
// are "I" (left) or "D" (right); a NULL side reads as "I" and a NULL text as empty.
struct ReportFooterRow {
    QString name; // the report's name, the key within the company
    QString reportFile;
    QString location;
    QString bottomText;
    QString bottomSide = QStringLiteral("I");
    QString topText;
    QString topSide = QStringLiteral("I");
};

// The company's rows, ordered by report name; empty when they cannot be read (the failure is reported).
QList<ReportFooterRow> companyReportFooters(clsConexion &connection, const QString &companyCode);

// Stores the row's texts and sides for one company, creating the row (with its file and location)
// when the company lacks that report. False on failure, which is reported and leaves nothing changed.
bool saveReportFooter(clsConexion &connection, const QString &companyCode, const ReportFooterRow &row);

// The same for every company of the company table, in one transaction: the company codes saved,
// in the table's order, or nothing when it failed (reported; no company changed).
std::optional<QStringList> saveReportFooterForAllCompanies(clsConexion &connection, const ReportFooterRow &row);

} // namespace capa
