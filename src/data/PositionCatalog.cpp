#include "data/PositionCatalog.h"

#include "data/CatalogWrites.h"
#include "data/CompanyCode.h"
#include "data/DbSession.h"
#include "data/ErrorReporter.h"
#include "data/clsConexion.h"

namespace capa {

namespace {

const QString requirementExists =
    QStringLiteral("SELECT count(*) FROM capa_puestocurso WHERE empresa = ? AND ocupacion = ? AND idcurso = ?");
const QString requirementInsert = QStringLiteral(
    "INSERT INTO capa_puestocurso (empresa, ocupacion, idcurso, calificacion_minima) VALUES (?, ?, ?, ?)");

bool isRequired(DbSession &session, qlonglong company, const PositionCourse &r)
{
    return session.scalar(requirementExists, {company, r.ocupacion.trimmed(), r.idCurso}, 0).toLongLong() > 0;
}

QString requirementLabel(const QString &what, const QString &companyCode, const PositionCourse &r)
{
    return QStringLiteral("%1: empresa %2, puesto %3, curso %4")
        .arg(what, companyCode.trimmed(), r.ocupacion.trimmed())
        .arg(r.idCurso);
}

} // namespace

RequirementAdding addRequiredCourse(clsConexion &connection, const QString &companyCode,
                                    const PositionCourse &requirement, double minimumGrade)
{
    DbSession *session = connection.Conexion();
    if (!session)
        return RequirementAdding::Failed;
    const qlonglong company = companyNumber(companyCode);
    try {
        Transaction transaction(*session);
        // The screen's list may be stale: the table decides whether it is already there.
        if (isRequired(*session, company, requirement))
            return RequirementAdding::AlreadyRequired;
        session->exec(requirementInsert, {company, requirement.ocupacion.trimmed(), requirement.idCurso, minimumGrade});
        transaction.commit();
        return RequirementAdding::Added;
    } catch (const DbError &e) {
        reportDbError(connection.backend(),
                      requirementLabel(QStringLiteral("Agregar el curso requerido"), companyCode, requirement), e);
        return RequirementAdding::Failed;
    }
}

int addRequiredCourses(clsConexion &connection, const QString &companyCode, const QList<PositionCourse> &requirements,
                       double minimumGrade)
{
    if (requirements.isEmpty())
        return 0;
    DbSession *session = connection.Conexion();
    if (!session)
        return -1;
    const qlonglong company = companyNumber(companyCode);
    PositionCourse current;
    try {
        Transaction transaction(*session);
        int added = 0;
        for (const PositionCourse &r : requirements) {
            current = r;
            if (isRequired(*session, company, r))
                continue;
            session->exec(requirementInsert, {company, r.ocupacion.trimmed(), r.idCurso, minimumGrade});
            ++added;
        }
        transaction.commit();
        return added;
    } catch (const DbError &e) {
        reportDbError(connection.backend(),
                      requirementLabel(QStringLiteral("Agregar los cursos requeridos"), companyCode, current), e);
        return -1;
    }
}

bool removeRequiredCourses(clsConexion &connection, const QString &companyCode,
                           const QList<PositionCourse> &requirements)
{
    if (requirements.isEmpty())
        return true;
    DbSession *session = connection.Conexion();
    if (!session)
        return false;
    const qlonglong company = companyNumber(companyCode);
    PositionCourse current;
    try {
        Transaction transaction(*session);
        for (const PositionCourse &r : requirements) {
            current = r;
            session->run(
                Call(QStringLiteral("capaPuestoCursoEliminar")).arg(company).arg(r.idCurso).arg(r.ocupacion.trimmed()));
        }
        transaction.commit();
        return true;
    } catch (const DbError &e) {
        reportDbError(connection.backend(),
                      requirementLabel(QStringLiteral("Quitar el curso requerido"), companyCode, current), e);
        return false;
    }
}

QList<Row> occupationRelations(clsConexion &connection, const QString &companyCode)
{
    DbSession *session = connection.Conexion();
    if (!session)
        return {};
    try {
        QList<Row> rows =
            session
                ->query(QStringLiteral("SELECT t.ocupacion, t.actividad, o.clave, o.nombre, o.idcatalogo "
                                       "FROM capa_relacionpuestos r, capa_catalogoocupacion2016 o, tabulador t "
                                       "WHERE r.empresa = ? AND r.empresa = t.empresa AND o.idcatalogo = r.idcatalogo "
                                       "AND t.ocupacion = r.ocupacion ORDER BY t.actividad, t.ocupacion"),
                        {companyNumber(companyCode)})
                .rows;
        // In capitals here rather than in SQL, where SQLite would leave accented letters as they are.
        for (Row &row : rows)
            row[3] = row.value(3).toString().toUpper();
        return rows;
    } catch (const DbError &e) {
        reportDbError(connection.backend(), QStringLiteral("Relación Catalogo Nacional de Ocupaciones"), e);
        return {};
    }
}

OccupationRelating relateOccupation(clsConexion &connection, const QString &companyCode, const QString &ocupacion,
                                    const QString &catalogueKey, const QString &catalogueName)
{
    DbSession *session = connection.Conexion();
    if (!session)
        return OccupationRelating::Failed;
    const qlonglong company = companyNumber(companyCode);
    const QString position = ocupacion.trimmed();
    try {
        Transaction transaction(*session);
        if (session
                ->scalar(
                    QStringLiteral("SELECT count(*) FROM capa_relacionpuestos WHERE empresa = ? AND ocupacion = ?"),
                    {company, position}, 0)
                .toLongLong() > 0)
            return OccupationRelating::PositionAlreadyRelated;
        const QVariant id =
            session->scalar(QStringLiteral("SELECT idcatalogo FROM capa_catalogoocupacion2016 WHERE nombre = ? AND "
                                           "clave = ?"),
                            {catalogueName, catalogueKey.trimmed()});
        if (!id.isValid() || id.isNull())
            return OccupationRelating::NotInCatalogue;
        session->exec(
            QStringLiteral("INSERT INTO capa_relacionpuestos (empresa, idcatalogo, ocupacion) VALUES (?, ?, ?)"),
            {company, id.toLongLong(), position});
        transaction.commit();
        return OccupationRelating::Related;
    } catch (const DbError &e) {
        reportDbError(
            connection.backend(),
            QStringLiteral("Relacionar el puesto %1 con la ocupación %2").arg(position, catalogueKey.trimmed()), e);
        return OccupationRelating::Failed;
    }
}

bool deleteOccupationRelation(clsConexion &connection, const QString &companyCode, qlonglong idCatalogo,
                              const QString &ocupacion)
{
    DbSession *session = connection.Conexion();
    if (!session)
        return false;
    try {
        session->exec(
            QStringLiteral("DELETE FROM capa_relacionpuestos WHERE empresa = ? AND idcatalogo = ? AND ocupacion = ?"),
            {companyNumber(companyCode), idCatalogo, ocupacion.trimmed()});
        return true;
    } catch (const DbError &e) {
        reportDbError(connection.backend(),
                      QStringLiteral("Eliminar la relación del puesto %1").arg(ocupacion.trimmed()), e);
        return false;
    }
}

} // namespace capa
