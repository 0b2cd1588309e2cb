/*
 * Builds the capaInsertaCursoCatalogo call from a CourseRecord and runs it for one company, or for
 * every company still lacking the course key. It deletes a course only when no schedule or
 * position refers to it, and reads lookup lists of courses and cost centres. Saving runs through
 * the data source; the deletion and its checks run in a DbSession transaction. The lookups run
 * through a Recordset whose rows textColumns turns into text.
 */
#include "data/CourseCatalog.h"

#include "data/CatalogWrites.h"
#include "data/CompanyCode.h"
#include "data/DbSession.h"
#include "data/SessionRoute.h"
#include "data/TAdoDataSource.h"
#include "data/TSQLQuery.h"
#include "data/clsConexion.h"

#include <utility>

namespace capa {

namespace {

// The named columns of each row as trimmed text (NULL as ""), in the order a lookup shows them.
QList<Row> textColumns(clsConexion &connection, const SqlStatement &statement, const QStringList &columns)
{
    Recordset rs;
    // A query that cannot be opened yields an empty list, the same as a query with no rows.
    if (!rs.Open(statement, connection))
        return {};
    // Only the named columns are kept, in the order given.
    QList<Row> rows = rs.result().project(columns);
    for (Row &row : rows) {
        for (QVariant &value : row)
            value = value.isNull() ? QString() : value.toString().trimmed();
    }
    return rows;
}

} // namespace

Call courseSaveCall(const CourseRecord &c, const QString &companyCode)
{
    Call call(QStringLiteral("capaInsertaCursoCatalogo"));
    // The company number comes from the code, the text fields are trimmed, and numeroconsecutivo
    // is always sent as 0.
    call.arg(QStringLiteral("idEmpresa"), companyNumber(companyCode))
        .arg(QStringLiteral("idcurso"), c.idCurso)
        .arg(QStringLiteral("clave"), c.clave.trimmed())
        .arg(QStringLiteral("nombre"), c.nombre.trimmed())
        .arg(QStringLiteral("tothoras"), c.tothoras)
        .arg(QStringLiteral("costo_persona"), c.costoPersona)
        .arg(QStringLiteral("estatus"), c.estatus)
        .arg(QStringLiteral("capacidad"), c.capacidad)
        .arg(QStringLiteral("idtemario"), c.idTemario)
        .arg(QStringLiteral("idTipocurso"), c.idTipoCurso)
        .arg(QStringLiteral("stps"), c.stps)
        .arg(QStringLiteral("automatico"), c.automatico)
        .arg(QStringLiteral("idDenominacion"), c.idDenominacion)
        .arg(QStringLiteral("numeroconsecutivo"), qlonglong(0))
        .arg(QStringLiteral("puntos"), c.puntos)
        .arg(QStringLiteral("objetivo"), c.objetivo.trimmed())
        .arg(QStringLiteral("idActividad"), c.idActividad)
        .arg(QStringLiteral("MatrizHabilidades"), c.matrizHabilidades)
        .arg(QStringLiteral("ClaveSTPS"), c.claveStps.trimmed())
        .arg(QStringLiteral("idTemarioInterno"), c.idTemarioInterno)
        .arg(QStringLiteral("ordenEnTipoCurso"), c.ordenTipoCurso);
    return call;
}

bool saveCourse(TAdoDataSource &dataSource, const CourseRecord &course, const QString &companyCode)
{
    return dataSource.Execute(courseSaveCall(course, companyCode));
}

SaveForAll saveCourseForAllCompanies(TAdoDataSource &dataSource, const CourseRecord &course)
{
    // A refused call is reported as the data source reports any call it runs.
    QString label = QStringLiteral("Guardar para todas las empresas");
    return saveForCompaniesWithout(
        dataSource, label,
        [&](DbSession &s, qlonglong company) {
            // A company counts as already holding the course when any of its courses has the same
            // trimmed clave, and it is then skipped.
            return s.scalar(QStringLiteral("SELECT COUNT(*) FROM capa_curso WHERE empresa = ? AND clave = ?"),
                            {company, course.clave.trimmed()}, 0)
                       .toLongLong() > 0;
        },
        [&](DbSession &s, qlonglong company) {
            // The company number is turned back into a code because courseSaveCall takes a code,
            // which it converts to a number again.
            const Call call = courseSaveCall(course, companyCode(company));
            // Before each run, label is rewritten to the text of the call about to run, replacing
            // the generic label.
            label = QStringLiteral("ADODB:Execute( '%1' )").arg(call.toText());
            s.run(call);
        });
}

WriteOutcome deleteCourse(clsConexion &connection, const QString &companyCode, qlonglong idCurso)
{
    // The order idcurso, empresa matches the placeholders of every query below.
    const QVariantList key{idCurso, companyNumber(companyCode)};
    return onSession(
        connection, QStringLiteral("Borrar el curso %1").arg(idCurso), WriteOutcome::failed(), [&](DbSession &s) {
            Transaction transaction(s);
            const std::pair<QString, QString> users[] = {
                {QStringLiteral("capa_programacion"),
                 QStringLiteral("SELECT COUNT(*) FROM capa_programacion WHERE idcurso = ? AND empresa = ?")},
                {QStringLiteral("capa_puestocurso"),
                 QStringLiteral("SELECT COUNT(*) FROM capa_puestocurso WHERE idcurso = ? AND empresa = ?")},
            };
            // capa_programacion is checked first. The first table with a reference names the
            // in-use outcome, and the course is not deleted.
            for (const auto &[table, uses] : users) {
                if (s.scalar(uses, key, 0).toLongLong() > 0)
                    return WriteOutcome::inUse(table);
            }
            s.exec(QStringLiteral("DELETE FROM capa_curso WHERE idcurso = ? AND empresa = ?"), key);
            transaction.commit();
            return WriteOutcome::done();
        });
}

QList<Row> companyCourseChoices(clsConexion &connection, const QString &companyCode)
{
    // Ordered by clave, with the course id last, as text.
    return textColumns(connection,
                       SqlStatement(QStringLiteral("SELECT clave, nombre, idcurso FROM capa_curso WHERE empresa = ? "
                                                   "ORDER BY clave"),
                                    {companyNumber(companyCode)}),
                       {QStringLiteral("clave"), QStringLiteral("nombre"), QStringLiteral("idcurso")});
}

QList<Row> companyCostCentreChoices(clsConexion &connection, const QString &companyCode)
{
    // The join adds the company number and reference to each centre; rows are ordered by centre.
    return textColumns(connection,
                       SqlStatement(QStringLiteral("SELECT c.centro, c.nomdepto, e.empresa, e.referencia "
                                                   "FROM centros c, empresas e WHERE c.empresa = e.empresa "
                                                   "AND c.empresa = ? ORDER BY c.centro"),
                                    {companyNumber(companyCode)}),
                       {QStringLiteral("centro"), QStringLiteral("nomdepto"), QStringLiteral("empresa"),
                        QStringLiteral("referencia")});
}

} // namespace capa
