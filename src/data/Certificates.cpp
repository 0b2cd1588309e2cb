/*
 * Loads what the DC-3 certificate screens show for one company and year: the year's scheduled
 * courses, the company's line of business and the workers enrolled that year. Both year queries
 * keep finicial between the bounds yearSpan gives, so a year outside 1..9999 yields no rows
 * instead of an invalid date.
 */
#include "data/Certificates.h"

#include "data/CompanyCode.h"
#include "data/DbSession.h"
#include "data/SessionRoute.h"
#include "data/clsConexion.h"

#include <QDate>
#include <QLocale>

namespace capa {

using namespace Qt::Literals::StringLiterals;

namespace {

// The first and last day of `year`; a year no date has gives an empty period.
std::pair<QDate, QDate> yearSpan(int year)
{
    // The reversed bounds put the start after the end, so finicial >= start AND finicial <= end
    // matches nothing.
    if (year < 1 || year > 9999)
        return {QDate(9999, 12, 31), QDate(1, 1, 1)};
    return {QDate(year, 1, 1), QDate(year, 12, 31)};
}

} // namespace

ResultSet dc3Programmings(clsConexion &connection, const QString &companyCode, int year)
{
    // Plain variables: a lambda may not capture structured bindings with every compiler we build with.
    const std::pair<QDate, QDate> span = yearSpan(year);
    const QDate from = span.first, to = span.second;
    // On failure the empty ResultSet is what comes back, and the reformatting loop below then has
    // no rows to touch.
    ResultSet rows = onSession(connection, u"Cargar las programaciones del año"_s, ResultSet{}, [&](DbSession &s) {
        return s.query(
            u"SELECT pr.idProgramacion AS idprogramacion, c.nombre, pr.finicial AS finicio "
            u"FROM capa_programacion pr JOIN capa_curso c ON c.idcurso = pr.idcurso AND c.empresa = pr.empresa "
            u"WHERE pr.stps = 'S' AND pr.empresa = ? AND pr.finicial >= ? AND pr.finicial <= ? "
            u"ORDER BY pr.idProgramacion"_s,
            {companyNumber(companyCode), from, to});
    });
    const int start = rows.columnIndex(u"finicio"_s);
    // Built once and reused. A start date such as 2 March 2026 is written with the Mexican Spanish
    // abbreviated month, and any dot in it is removed.
    static const QLocale spanish(QLocale::Spanish, QLocale::Mexico);
    for (Row &row : rows.rows) {
        const QDate date = row.value(start).toDate();
        // The column changes from a date to text in place, and a date that does not read as valid
        // becomes empty text.
        row[start] = date.isValid() ? spanish.toString(date, u"dd MMM yyyy"_s).remove(u'.') : QString();
    }
    return rows;
}

QString companyLineOfBusiness(clsConexion &connection, const QString &companyCode)
{
    return onSession(connection, u"Leer el giro de la empresa"_s, QString(), [&](DbSession &s) {
        return s.scalar(u"SELECT actividad_empresa FROM empresas WHERE empresa = ?"_s, {companyNumber(companyCode)})
            .toString()
            .trimmed();
    });
}

ResultSet dc3EnrolledWorkers(clsConexion &connection, const QString &companyCode, int year)
{
    // Plain variables: a lambda may not capture structured bindings with every compiler we build with.
    const std::pair<QDate, QDate> span = yearSpan(year);
    const QDate from = span.first, to = span.second;
    return onSession(connection, u"Cargar los trabajadores inscritos"_s, ResultSet{}, [&](DbSession &s) {
        // EXISTS lists a worker once, however many courses they are on, and it takes every course
        // starting in the year, whether or not it is marked for the STPS.
        return s.query(
            u"SELECT e.codigo, trim(coalesce(e.nombre, '')) AS nombre, "
            u"trim(coalesce(e.ap_paterno, '')) AS ap_paterno, trim(coalesce(e.ap_materno, '')) AS ap_materno, "
            u"trim(coalesce(e.activo, '')) AS activo, trim(coalesce(e.curp, '')) AS curp FROM empleados e "
            u"WHERE e.empresa = ? AND EXISTS (SELECT 1 FROM capa_empleadoProgramacion ep "
            u"JOIN capa_programacion p ON p.empresa = ep.empresa AND p.idProgramacion = ep.idProgramacion "
            u"WHERE ep.empresa = e.empresa AND ep.codigo = e.codigo AND p.finicial >= ? AND p.finicial <= ?) "
            u"ORDER BY e.codigo"_s,
            {companyNumber(companyCode), from, to});
    });
}

} // namespace capa
