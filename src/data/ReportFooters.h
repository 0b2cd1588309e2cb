#pragma once

#include <QList>
#include <QString>

namespace capa {

class clsConexion;

// One report of the company's footer catalogue (capa_piedepagina) as it is first seeded: the
// report's name (the key within the company), its definition file and where the menus offer it.
struct ReportFooterSeed {
    const char *name;
    const char *reportFile;
    const char *location;
};

// The sixty reports every company's catalogue starts with, in the order they are inserted.
const QList<ReportFooterSeed> &defaultReportFooters();

// How many footer rows the company has; 0 when they cannot be read (the failure is reported).
int reportFooterCount(clsConexion &connection, const QString &companyCode);

// Replaces the company's footer rows with the default catalogue, both texts empty and both sides
// left ('I'), in one transaction: on failure it is reported and the company keeps its rows.
bool seedReportFooters(clsConexion &connection, const QString &companyCode);

} // namespace capa
