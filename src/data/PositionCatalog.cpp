/*
 * Maintains which courses each payroll position requires (capa_puestocurso) and how positions
 * relate to the national occupations catalogue (capa_relacionpuestos). Every entry point runs
 * inside onSession with a label for the error report and a fallback answer for failure. Writes
 * that check before changing run the check and the change in one transaction. Position codes are
 * trimmed before every comparison and insertion.
 */
#include "data/PositionCatalog.h"

#include "data/Call.h"
#include "data/CompanyCode.h"
#include "data/DbSession.h"
#include "data/SessionRoute.h"
#include "data/clsConexion.h"

namespace capa {

namespace {

// Both statements take the company, the trimmed position and the course id in that order; the
// insert adds the minimum grade last.
const QString requirementExists =
    QStringLiteral("SELECT count(*) FROM capa_puestocurso WHERE empresa = ? AND ocupacion = ? AND idcurso = ?");
const QString requirementInsert = QStringLiteral(
    "INSERT INTO capa_puestocurso (empresa, ocupacion, idcurso, calificacion_minima) VALUES (?, ?, ?, ?)");

bool isRequired(DbSession &session, qlonglong company, const PositionCourse &r)
{
    return session.scalar(requirementExists, {company, r.ocupacion.trimmed(), r.idCurso}, 0).toLongLong() > 0;
}

// The multi-argument arg fills %1 to %3 and the second call fills %4, so an empty requirement
// yields "puesto , curso 0".
QString requirementLabel(const QString &what, const QString &companyCode, const PositionCourse &r)
{
    return QStringLiteral("%1: empresa %2, puesto %3, curso %4")
        .arg(what, companyCode.trimmed(), r.ocupacion.trimmed())
        .arg(r.idCurso);
}

} // namespace

WriteOutcome addRequiredCourse(clsConexion &connection, const QString &companyCode, const PositionCourse &requirement,
                               double minimumGrade)
{
    const qlonglong company = companyNumber(companyCode);
    return onSession(
        connection, requirementLabel(QStringLiteral("Agregar el curso requerido"), companyCode, requirement),
        WriteOutcome::failed(), [&](DbSession &s) {
            Transaction transaction(s);
            // The screen's list may be stale: the table decides whether it is already there.
            if (isRequired(s, company, requirement))
                return WriteOutcome::taken();
            // Runs only after the count found no row for this position and course.
            s.exec(requirementInsert, {company, requirement.ocupacion.trimmed(), requirement.idCurso, minimumGrade});
            transaction.commit();
            return WriteOutcome::done();
        });
}

int addRequiredCourses(clsConexion &connection, const QString &companyCode, const QList<PositionCourse> &requirements,
                       double minimumGrade)
{
    // An empty list answers 0 without opening a session.
    if (requirements.isEmpty())
        return 0;
    const qlonglong company = companyNumber(companyCode);
    const QString what = QStringLiteral("Agregar los cursos requeridos");
    QString label = requirementLabel(what, companyCode, {}); // names the requirement being added
    // -1 is the answer when the session fails, kept apart from 0 added.
    return onSession(connection, label, -1, [&](DbSession &s) {
        Transaction transaction(s);
        int added = 0;
        for (const PositionCourse &r : requirements) {
            label = requirementLabel(what, companyCode, r);
            // Requirements already held are skipped and not counted: with three requested and one
            // present, the answer is 2.
            if (isRequired(s, company, r))
                continue;
            s.exec(requirementInsert, {company, r.ocupacion.trimmed(), r.idCurso, minimumGrade});
            ++added;
        }
        // Reached only after the loop, so an insertion that fails skips the commit and -1 is
        // answered.
        transaction.commit();
        return added;
    });
}

bool removeRequiredCourses(clsConexion &connection, const QString &companyCode,
                           const QList<PositionCourse> &requirements)
{
    // An empty list answers true without opening a session.
    if (requirements.isEmpty())
        return true;
    const qlonglong company = companyNumber(companyCode);
    const QString what = QStringLiteral("Quitar el curso requerido");
    QString label = requirementLabel(what, companyCode, {}); // names the requirement being removed
    return onSession(connection, label, false, [&](DbSession &s) {
        Transaction transaction(s);
        for (const PositionCourse &r : requirements) {
            label = requirementLabel(what, companyCode, r);
            // The procedure takes company, course id and position, which is not the struct's
            // order.
            s.run(
                Call(QStringLiteral("capaPuestoCursoEliminar")).arg(company).arg(r.idCurso).arg(r.ocupacion.trimmed()));
        }
        transaction.commit();
        return true;
    });
}

ResultSet occupationRelations(clsConexion &connection, const QString &companyCode)
{
    return onSession(
        connection, QStringLiteral("Relación Catalogo Nacional de Ocupaciones"), ResultSet{}, [&](DbSession &s) {
            // The three tables join on company, catalogue id and position code, so a relation
            // whose position is not in tabulador is not listed.
            ResultSet result =
                s.query(QStringLiteral("SELECT t.ocupacion, t.actividad, o.clave, o.nombre, o.idcatalogo "
                                       "FROM capa_relacionpuestos r, capa_catalogoocupacion2016 o, tabulador t "
                                       "WHERE r.empresa = ? AND r.empresa = t.empresa AND o.idcatalogo = "
                                       "r.idcatalogo AND t.ocupacion = r.ocupacion "
                                       "ORDER BY t.actividad, t.ocupacion"),
                        {companyNumber(companyCode)});
            // In capitals here rather than in SQL, where SQLite would leave accented letters as
            // they are.
            const int name = result.columnIndex(QStringLiteral("nombre"));
            // The column is found by name rather than by its place in the select.
            for (Row &row : result.rows)
                row[name] = row.value(name).toString().toUpper();
            return result;
        });
}

WriteOutcome relateOccupation(clsConexion &connection, const QString &companyCode, const QString &ocupacion,
                              const QString &catalogueKey, const QString &catalogueName)
{
    const qlonglong company = companyNumber(companyCode);
    const QString position = ocupacion.trimmed();
    return onSession(
        connection, QStringLiteral("Relacionar el puesto %1 con la ocupación %2").arg(position, catalogueKey.trimmed()),
        WriteOutcome::failed(), [&](DbSession &s) {
            Transaction transaction(s);
            // A position already related to any catalogue entry stops here, before the catalogue
            // is searched.
            if (s.scalar(
                     QStringLiteral("SELECT count(*) FROM capa_relacionpuestos WHERE empresa = ? AND ocupacion = ?"),
                     {company, position}, 0)
                    .toLongLong() > 0)
                return WriteOutcome::taken();
            // The key is trimmed, but the name is compared exactly as passed.
            const QVariant id = s.scalar(
                QStringLiteral("SELECT idcatalogo FROM capa_catalogoocupacion2016 WHERE nombre = ? AND clave = ?"),
                {catalogueName, catalogueKey.trimmed()});
            // An invalid or NULL id answers missing before any insertion.
            if (!id.isValid() || id.isNull())
                return WriteOutcome::missing();
            s.exec(QStringLiteral("INSERT INTO capa_relacionpuestos (empresa, idcatalogo, ocupacion) VALUES (?, ?, ?)"),
                   {company, id.toLongLong(), position});
            transaction.commit();
            return WriteOutcome::done();
        });
}

bool deleteOccupationRelation(clsConexion &connection, const QString &companyCode, qlonglong idCatalogo,
                              const QString &ocupacion)
{
    return onSession(connection, QStringLiteral("Eliminar la relación del puesto %1").arg(ocupacion.trimmed()), false,
                     [&](DbSession &s) {
                         // Nothing is checked first: deleting a relation that is not there changes
                         // no row and still answers true.
                         s.exec(QStringLiteral("DELETE FROM capa_relacionpuestos WHERE empresa = ? AND idcatalogo = ? "
                                               "AND ocupacion = ?"),
                                {companyNumber(companyCode), idCatalogo, ocupacion.trimmed()});
                         return true;
                     });
}

} // namespace capa
