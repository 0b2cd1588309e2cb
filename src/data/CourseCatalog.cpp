#include "data/CourseCatalog.h"

#include "data/CatalogWrites.h"
#include "data/CompanyCode.h"
#include "data/DbSession.h"
#include "data/ErrorReporter.h"
#include "data/TAdoDataSource.h"
#include "data/TSQLQuery.h"
#include "data/clsConexion.h"

namespace capa {

namespace {

// Every value as trimmed text; NULL reads as empty text.
QList<Row> asTrimmedText(const QList<Row> &rows)
{
    QList<Row> text;
    for (const Row &row : rows) {
        Row converted;
        for (const QVariant &value : row)
            converted.append(value.isNull() ? QString() : value.toString().trimmed());
        text.append(converted);
    }
    return text;
}

QList<Row> textRows(clsConexion &connection, const SqlStatement &statement)
{
    Recordset rs;
    if (!rs.Open(statement, connection))
        return {};
    return asTrimmedText(rs.GetRows());
}

} // namespace

Call courseSaveCall(const CourseRecord &c, const QString &companyCode)
{
    Call call(QStringLiteral("capaInsertaCursoCatalogo"));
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

CourseSaveForAll saveCourseForAllCompanies(TAdoDataSource &dataSource, const CourseRecord &course)
{
    CourseSaveForAll outcome;
    if (!dataSource.isConnected() && !dataSource.Connect())
        return outcome;
    DbSession &session = *dataSource.session();
    QString label = QStringLiteral("Guardar para todas las empresas");
    try {
        Transaction transaction(session);
        const ResultSet companies =
            session.query(QStringLiteral("SELECT empresa, nombre_empresa FROM empresas ORDER BY empresa"));
        for (const Row &row : companies.rows) {
            const CompanyName company{companyCode(row.value(0).toLongLong()), row.value(1).toString().trimmed()};
            const bool holdsKey = session
                                      .scalar(QStringLiteral("SELECT COUNT(*) FROM capa_curso WHERE empresa = ? AND "
                                                             "clave = ?"),
                                              {row.value(0).toLongLong(), course.clave.trimmed()}, 0)
                                      .toLongLong() > 0;
            if (holdsKey) {
                outcome.skipped.append(company);
                continue;
            }
            const Call call = courseSaveCall(course, company.code);
            label = QStringLiteral("ADODB:Execute( '%1' )").arg(call.toText());
            session.run(call);
            outcome.saved.append(company);
        }
        transaction.commit();
        outcome.ok = true;
    } catch (const DbError &e) {
        reportDbError(dataSource.backend(), label, e);
        outcome.saved.clear();
        outcome.skipped.clear();
    }
    return outcome;
}

CourseDeletion deleteCourse(clsConexion &connection, const QString &companyCode, qlonglong idCurso)
{
    DbSession *session = connection.Conexion();
    if (!session)
        return CourseDeletion::Failed;
    const QVariantList key{idCurso, companyNumber(companyCode)};
    try {
        Transaction transaction(*session);
        if (session
                ->scalar(QStringLiteral("SELECT COUNT(*) FROM capa_programacion WHERE idcurso = ? AND empresa = ?"),
                         key, 0)
                .toLongLong() > 0)
            return CourseDeletion::Scheduled;
        if (session
                ->scalar(QStringLiteral("SELECT COUNT(*) FROM capa_puestocurso WHERE idcurso = ? AND empresa = ?"), key,
                         0)
                .toLongLong() > 0)
            return CourseDeletion::RelatedToPosition;
        session->exec(QStringLiteral("DELETE FROM capa_curso WHERE idcurso = ? AND empresa = ?"), key);
        transaction.commit();
        return CourseDeletion::Deleted;
    } catch (const DbError &e) {
        reportDbError(connection.backend(), QStringLiteral("Borrar el curso %1").arg(idCurso), e);
        return CourseDeletion::Failed;
    }
}

QList<Row> companyCourseChoices(clsConexion &connection, const QString &companyCode)
{
    return textRows(connection,
                    SqlStatement(QStringLiteral("SELECT clave, nombre, idcurso FROM capa_curso WHERE empresa = ? "
                                                "ORDER BY clave"),
                                 {companyNumber(companyCode)}));
}

QList<Row> companyCostCentreChoices(clsConexion &connection, const QString &companyCode)
{
    return textRows(connection, SqlStatement(QStringLiteral("SELECT c.centro, c.nomdepto, e.empresa, e.referencia "
                                                            "FROM centros c, empresas e WHERE c.empresa = e.empresa "
                                                            "AND c.empresa = ? ORDER BY c.centro"),
                                             {companyNumber(companyCode)}));
}

} // namespace capa
