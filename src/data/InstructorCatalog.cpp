/*
 * Writes a company's instructor and institution catalogues and deletes from them. Instructors are
 * saved with plain SQL built by instructorSave, institutions through the capaInsertaInstitucion
 * call built by institutionSaveCall. Each builder serves both the single save and the save for
 * every company that lacks the record; the latter resets the id to 0 so that each company gets an
 * insert. Deletions run on a session inside a transaction that is committed only after the in-use
 * checks pass.
 */
#include "data/InstructorCatalog.h"

#include "data/CatalogWrites.h"
#include "data/CompanyCode.h"
#include "data/DbSession.h"
#include "data/SessionRoute.h"
#include "data/TAdoDataSource.h"
#include "data/clsConexion.h"

#include <functional>
#include <utility>

namespace capa {

namespace {

// Both statements bind the same thirteen values, in the order of their column lists, followed by
// the company number, plus the id for the update. Most texts are trimmed, estatus keeps only its
// first character, and an invalid registration date is stored as null; ciudad and estado go as
// given.
SqlStatement instructorSave(const InstructorRecord &r, qlonglong company)
{
    const QVariantList fields{r.nombre.trimmed(),
                              r.rfc.trimmed(),
                              r.direccion.trimmed(),
                              r.ciudad,
                              r.estado,
                              r.telefono.trimmed(),
                              r.email.trimmed(),
                              r.fechaRegistro.isValid() ? QVariant(r.fechaRegistro) : QVariant(),
                              r.idInstitucion,
                              r.externo,
                              r.registroStps.trimmed(),
                              r.estatus.left(1),
                              r.imagenFirma.trimmed()};
    if (r.id == 0)
        // fechaalta takes the server's current time by default.
        return SqlStatement(QStringLiteral("INSERT INTO capa_instructor (nombre, rfc, direccion, idciudad, idestado, "
                                           "telefono, email, fecharegistro, idinstitucion, externo, registrostps, "
                                           "estatus, imagenfirma, empresa) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                                           "?, ?, ?)"),
                            fields + QVariantList{company});
    // Keyed by the company as well, so an id from elsewhere never touches another company's record.
    return SqlStatement(QStringLiteral("UPDATE capa_instructor SET nombre = ?, rfc = ?, direccion = ?, idciudad = ?, "
                                       "idestado = ?, telefono = ?, email = ?, fecharegistro = ?, idinstitucion = ?, "
                                       "externo = ?, registrostps = ?, estatus = ?, imagenfirma = ? "
                                       "WHERE empresa = ? AND idinstructor = ?"),
                        fields + QVariantList{company, r.id});
}

} // namespace

bool saveInstructor(TAdoDataSource &dataSource, const InstructorRecord &instructor, const QString &companyCode)
{
    // The company code is turned into the number that the empresa column holds.
    return dataSource.Execute(instructorSave(instructor, companyNumber(companyCode)));
}

SaveForAll saveInstructorForAllCompanies(TAdoDataSource &dataSource, const InstructorRecord &instructor)
{
    // The copy gets id 0 so that instructorSave builds an insert for each company, never an update
    // of the original record's id.
    InstructorRecord fresh = instructor;
    fresh.id = 0;
    // Companies are matched by the trimmed name: any company where the count query finds that name
    // is skipped. The lambda holds fresh by reference, so it is valid only during this call.
    return saveForCompaniesWithout(
        dataSource, QStringLiteral("SELECT count(*) FROM capa_instructor WHERE nombre = ? AND empresa = ?"),
        instructor.nombre.trimmed(),
        [&fresh](const QString &code) -> Command { return instructorSave(fresh, companyNumber(code)); });
}

WriteOutcome deleteInstructor(clsConexion &connection, qlonglong idInstructor)
{
    // The one bound value serves both count queries and the delete.
    const QVariantList id{idInstructor};
    return onSession(connection, QStringLiteral("Borrar el instructor %1").arg(idInstructor), WriteOutcome::failed(),
                     [&](DbSession &s) {
                         Transaction transaction(s);
                         // The counts cover all companies, not only one, so an instructor named by
                         // any course or programme stays. The first table found using the
                         // instructor is the one reported.
                         const std::pair<QString, QString> users[] = {
                             {QStringLiteral("capa_cursoinstructor"),
                              QStringLiteral("SELECT count(*) FROM capa_cursoinstructor WHERE idinstructor = ?")},
                             {QStringLiteral("capa_programacion"),
                              QStringLiteral("SELECT count(*) FROM capa_programacion WHERE idinstructor = ?")}};
                         for (const auto &[table, count] : users)
                             if (s.scalar(count, id, 0).toLongLong() > 0)
                                 return WriteOutcome::inUse(table);
                         // Reached only when both counts are zero; the commit right after makes
                         // the checks and the delete land together.
                         s.exec(QStringLiteral("DELETE FROM capa_instructor WHERE idinstructor = ?"), id);
                         transaction.commit();
                         return WriteOutcome::done();
                     });
}

Call institutionSaveCall(const InstitutionRecord &r, const QString &companyCode)
{
    Call call(QStringLiteral("capaInsertaInstitucion"));
    // Arguments are passed by name. The id goes as given, so 0 asks for a new institution, and
    // fechaAlta goes as yyyyMMdd text, empty when the date is invalid.
    call.arg(QStringLiteral("empresa"), companyNumber(companyCode))
        .arg(QStringLiteral("id"), r.id)
        .arg(QStringLiteral("clave"), r.clave.trimmed())
        .arg(QStringLiteral("nombre"), r.nombre.trimmed())
        .arg(QStringLiteral("direccion"), r.direccion.trimmed())
        .arg(QStringLiteral("ciudad"), r.ciudad.trimmed())
        .arg(QStringLiteral("estado"), r.estado.trimmed())
        .arg(QStringLiteral("telefono"), r.telefono.trimmed())
        .arg(QStringLiteral("fax"), r.fax.trimmed())
        .arg(QStringLiteral("contacto"), r.contacto.trimmed())
        .arg(QStringLiteral("email"), r.email.trimmed())
        .arg(QStringLiteral("rfc"), r.rfc.trimmed())
        .arg(QStringLiteral("fechaalta"), r.fechaAlta.toString(QStringLiteral("yyyyMMdd")))
        .arg(QStringLiteral("clavestps"), r.claveStps.trimmed());
    return call;
}

bool saveInstitution(TAdoDataSource &dataSource, const InstitutionRecord &institution, const QString &companyCode)
{
    return dataSource.Execute(institutionSaveCall(institution, companyCode));
}

SaveForAll saveInstitutionForAllCompanies(TAdoDataSource &dataSource, const InstitutionRecord &institution)
{
    InstitutionRecord fresh = institution;
    fresh.id = 0;
    // Matched by the trimmed clave rather than by the name: any company that already has that
    // clave is skipped.
    return saveForCompaniesWithout(
        dataSource, QStringLiteral("SELECT count(*) FROM capa_institucion WHERE clave = ? AND empresa = ?"),
        institution.clave.trimmed(),
        [&fresh](const QString &code) -> Command { return institutionSaveCall(fresh, code); });
}

WriteOutcome deleteInstitution(clsConexion &connection, const QString &companyCode, qlonglong idInstitucion)
{
    const qlonglong company = companyNumber(companyCode);
    return onSession(connection, QStringLiteral("Borrar la institución %1").arg(idInstitucion), WriteOutcome::failed(),
                     [&](DbSession &s) {
                         Transaction transaction(s);
                         const ResultSet users =
                             s.run(Call(QStringLiteral("capaTieneInstructor")).arg(company).arg(idInstitucion));
                         // No row back from capaTieneInstructor counts as in use, as does any
                         // non-zero first value, so the delete runs only on an explicit zero.
                         if (users.rows.isEmpty() || users.rows.first().value(0).toLongLong() != 0)
                             return WriteOutcome::inUse(QStringLiteral("capa_instructor"));
                         s.run(Call(QStringLiteral("capaEliminaInstitucion")).arg(company).arg(idInstitucion));
                         transaction.commit();
                         return WriteOutcome::done();
                     });
}

} // namespace capa
