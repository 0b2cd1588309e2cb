/*
 * Writes the syllabus catalogs: thematic areas, syllabus documents, internal syllabi and their
 * topics. Each save is built as a Call or a statement and executed on the data source, which
 * reports failures and answers false. The *SaveCall builders serve both single saves and the
 * for-all-companies saves. Those copy the record with id 0 and hand saveForCompaniesWithout a
 * count query on the key or name. Deletions that must check for courses using the record go
 * through guardedDeletion on a clsConexion session, so the count and the removal share one
 * transaction; deleteTopic executes directly.
 */
#include "data/SyllabusCatalog.h"

#include "data/CompanyCode.h"
#include "data/DbSession.h"
#include "data/SessionRoute.h"
#include "data/TAdoDataSource.h"
#include "data/clsConexion.h"

namespace capa {

namespace {

// An empty result counts as 0, so a check that answers no rows lets the deletion go on.
qlonglong firstCount(const ResultSet &result)
{
    return result.rows.isEmpty() ? 0 : result.rows.first().value(0).toLongLong();
}

// Runs `check` (how many courses use the record) and, when it counts nothing, `remove`, in one
// transaction of the connection.
WriteOutcome guardedDeletion(clsConexion &connection, const QString &label, const Command &check,
                             const QList<Command> &remove)
{
    // Returning inUse leaves before commit(), so nothing is removed. The remove commands run in
    // list order, and an exception from any of them also skips commit().
    return onSession(connection, label, WriteOutcome::failed(), [&](DbSession &s) {
        Transaction transaction(s);
        if (firstCount(s.run(check)) != 0)
            return WriteOutcome::inUse(QStringLiteral("capa_curso"));
        for (const Command &command : remove)
            s.run(command);
        transaction.commit();
        return WriteOutcome::done();
    });
}

} // namespace

// --- Thematic areas

Call areaSaveCall(const AreaRecord &area, const QString &companyCode)
{
    // Arguments are passed by name, and text fields are trimmed, so stray blanks typed around a
    // key or name are never stored.
    Call call(QStringLiteral("capaCatalogoAreaGuarda"));
    call.arg(QStringLiteral("empresa"), companyNumber(companyCode))
        .arg(QStringLiteral("idArea"), area.id)
        .arg(QStringLiteral("clave"), area.clave.trimmed())
        .arg(QStringLiteral("nombre"), area.nombre.trimmed())
        .arg(QStringLiteral("idTipoCurso"), area.idTipoCurso.trimmed())
        .arg(QStringLiteral("orden"), area.orden);
    return call;
}

bool saveArea(TAdoDataSource &dataSource, const AreaRecord &area, const QString &companyCode)
{
    return dataSource.Execute(areaSaveCall(area, companyCode));
}

SaveForAll saveAreaForAllCompanies(TAdoDataSource &dataSource, const AreaRecord &area)
{
    // With the id cleared, every company gets a new area rather than an update of the caller's
    // row. `fresh` outlives saveForCompaniesWithout, so the lambda can capture it by reference.
    AreaRecord fresh = area;
    fresh.id = 0;
    return saveForCompaniesWithout(
        dataSource, QStringLiteral("SELECT count(*) FROM capa_catalogoarea WHERE clave = ? AND empresa = ?"),
        area.clave.trimmed(), [&fresh](const QString &code) { return areaSaveCall(fresh, code); });
}

WriteOutcome deleteArea(clsConexion &connection, const QString &companyCode, qlonglong idArea)
{
    const qlonglong company = companyNumber(companyCode);
    // The check procedure and the delete procedure both get the company number and the area id.
    // The label names the area in the error report.
    return guardedDeletion(connection, QStringLiteral("Borrar el área %1").arg(idArea),
                           Call(QStringLiteral("capaCatalogoAreaValidaRelacion"))
                               .arg(QStringLiteral("empresa"), company)
                               .arg(QStringLiteral("idArea"), idArea),
                           {Call(QStringLiteral("capaCatalogoAreaElimina"))
                                .arg(QStringLiteral("empresa"), company)
                                .arg(QStringLiteral("idArea"), idArea)});
}

// --- Syllabus documents

Call syllabusDocumentSaveCall(const SyllabusDocumentRecord &d, const QString &companyCode)
{
    // The id chooses the procedure: 0 inserts and anything else updates. Arguments here are
    // positional, and only the update gets the id in second place. Example: id 7 sends (company
    // number, 7, nombre, descripcion, ubicacion, carpeta), while id 0 sends the same list without
    // the 7.
    Call call(d.id == 0 ? QStringLiteral("capaInsertaTemario") : QStringLiteral("capaActualizaTemario"));
    call.arg(companyNumber(companyCode));
    if (d.id != 0)
        call.arg(d.id);
    call.arg(d.nombre.trimmed()).arg(d.descripcion.trimmed()).arg(d.ubicacion.trimmed()).arg(d.carpeta.trimmed());
    return call;
}

bool saveSyllabusDocument(TAdoDataSource &dataSource, const SyllabusDocumentRecord &document,
                          const QString &companyCode)
{
    return dataSource.Execute(syllabusDocumentSaveCall(document, companyCode));
}

SaveForAll saveSyllabusDocumentForAllCompanies(TAdoDataSource &dataSource, const SyllabusDocumentRecord &document)
{
    SyllabusDocumentRecord fresh = document;
    // Id 0 makes syllabusDocumentSaveCall choose the insert procedure for each company.
    fresh.id = 0;
    return saveForCompaniesWithout(
        dataSource, QStringLiteral("SELECT count(*) FROM capa_temario WHERE nombre = ? AND empresa = ?"),
        document.nombre.trimmed(), [&fresh](const QString &code) { return syllabusDocumentSaveCall(fresh, code); });
}

// The check is a plain count statement, not a procedure. It counts courses across all companies,
// while the DELETE removes only this company's row.
WriteOutcome deleteSyllabusDocument(clsConexion &connection, const QString &companyCode, qlonglong idTemario)
{
    // Courses of every company count: a document's files may serve several of them.
    return guardedDeletion(
        connection, QStringLiteral("Borrar el temario %1").arg(idTemario),
        SqlStatement(QStringLiteral("SELECT count(*) FROM capa_curso WHERE idtemario = ?"), {idTemario}),
        {SqlStatement(QStringLiteral("DELETE FROM capa_temario WHERE idtemario = ? AND empresa = ?"),
                      {idTemario, companyNumber(companyCode)})});
}

// --- Internal syllabi and topics

bool saveInternalSyllabus(TAdoDataSource &dataSource, const InternalSyllabusRecord &syllabus,
                          const QString &companyCode)
{
    // The id goes to the single procedure as idTemarioInterno whether or not it is 0.
    return dataSource.Execute(Call(QStringLiteral("capaTemarioInternoInserta"))
                                  .arg(QStringLiteral("empresa"), companyNumber(companyCode))
                                  .arg(QStringLiteral("idTemarioInterno"), syllabus.id)
                                  .arg(QStringLiteral("clave"), syllabus.clave.trimmed())
                                  .arg(QStringLiteral("nombre"), syllabus.nombre.trimmed()));
}

WriteOutcome deleteInternalSyllabus(clsConexion &connection, const QString &companyCode, qlonglong idTemarioInterno)
{
    const qlonglong company = companyNumber(companyCode);
    // The procedures' parameter named idTemario carries the internal syllabus id in both the check
    // and the removal.
    return guardedDeletion(connection, QStringLiteral("Borrar el temario interno %1").arg(idTemarioInterno),
                           Call(QStringLiteral("capaCatalogoTemarioInternoRelacion"))
                               .arg(QStringLiteral("empresa"), company)
                               .arg(QStringLiteral("idTemario"), idTemarioInterno),
                           {Call(QStringLiteral("capaCatalogoTemarioInternoElimina"))
                                .arg(QStringLiteral("empresa"), company)
                                .arg(QStringLiteral("idTemario"), idTemarioInterno)});
}

// Named arguments; text is trimmed as in the other catalog saves.
Call topicSaveCall(const TopicRecord &t, const QString &companyCode)
{
    Call call(QStringLiteral("capaTemaInserta"));
    call.arg(QStringLiteral("empresa"), companyNumber(companyCode))
        .arg(QStringLiteral("idTema"), t.id)
        .arg(QStringLiteral("idTemarioInterno"), t.idTemarioInterno)
        .arg(QStringLiteral("clave"), t.clave.trimmed())
        .arg(QStringLiteral("nombre"), t.nombre.trimmed())
        .arg(QStringLiteral("idInstructor"), t.idInstructor == 0 ? QVariant() : QVariant(t.idInstructor))
        .arg(QStringLiteral("Duracion"), t.duracion)
        .arg(QStringLiteral("orden"), t.orden);
    return call;
}

bool saveTopic(TAdoDataSource &dataSource, const TopicRecord &topic, const QString &companyCode)
{
    return dataSource.Execute(topicSaveCall(topic, companyCode));
}

// Runs on the data source with no check for use and no transaction of its own; it answers false
// once the failure is reported.
bool deleteTopic(TAdoDataSource &dataSource, const QString &companyCode, qlonglong idTema)
{
    // The procedure's argument named @idTemario carries the topic's id.
    return dataSource.Execute(Call(QStringLiteral("capaTemaElimina"))
                                  .arg(QStringLiteral("empresa"), companyNumber(companyCode))
                                  .arg(QStringLiteral("idTemario"), idTema));
}

} // namespace capa
