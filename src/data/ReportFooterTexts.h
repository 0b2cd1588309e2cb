#pragma once

#include <QString>

namespace capa {

class clsConexion;

// The company's two free texts of one report (capa_piedepagina): printed at the top and at the
// bottom of every page, each on the left or on the right.
struct ReportFooterTexts {
    QString top;
    bool topRight = false;
    QString bottom;
    bool bottomRight = false;

    bool isEmpty() const { return top.trimmed().isEmpty() && bottom.trimmed().isEmpty(); }
};

// The texts of the company's row for a report, found by the report's name (`nombre`) or by its
// definition file (`reporte`); empty texts when the company has no such row or it cannot be read
// (a read failure is reported by the connection).
ReportFooterTexts readReportFooterTexts(clsConexion &connection, const QString &companyCode, const QString &reportName);

} // namespace capa
