#include "data/InstructorCatalog.h"

#include "data/CatalogWrites.h"
#include "data/CompanyCode.h"
#include "data/DbSession.h"
#include "data/ErrorReporter.h"
#include "data/TAdoDataSource.h"
#include "data/clsConexion.h"

#include <functional>

namespace capa {

namespace {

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
    return dataSource.Execute(instructorSave(instructor, companyNumber(companyCode)));
}

CatalogSaveForAll saveInstructorForAllCompanies(TAdoDataSource &dataSource, const InstructorRecord &instructor)
{
    InstructorRecord fresh = instructor;
    fresh.id = 0;
    return saveForCompaniesWithout(
        dataSource, QStringLiteral("SELECT count(*) FROM capa_instructor WHERE nombre = ? AND empresa = ?"),
        instructor.nombre.trimmed(),
        [&fresh](const QString &code) -> Command { return instructorSave(fresh, companyNumber(code)); });
}

InstructorDeletion deleteInstructor(clsConexion &connection, qlonglong idInstructor)
{
    DbSession *session = connection.Conexion();
    if (!session)
        return InstructorDeletion::Failed;
    const QVariantList id{idInstructor};
    try {
        Transaction transaction(*session);
        if (session->scalar(QStringLiteral("SELECT count(*) FROM capa_cursoinstructor WHERE idinstructor = ?"), id, 0)
                .toLongLong() > 0)
            return InstructorDeletion::InCourse;
        if (session->scalar(QStringLiteral("SELECT count(*) FROM capa_programacion WHERE idinstructor = ?"), id, 0)
                .toLongLong() > 0)
            return InstructorDeletion::Scheduled;
        session->exec(QStringLiteral("DELETE FROM capa_instructor WHERE idinstructor = ?"), id);
        transaction.commit();
        return InstructorDeletion::Deleted;
    } catch (const DbError &e) {
        reportDbError(connection.backend(), QStringLiteral("Borrar el instructor %1").arg(idInstructor), e);
        return InstructorDeletion::Failed;
    }
}

Call institutionSaveCall(const InstitutionRecord &r, const QString &companyCode)
{
    Call call(QStringLiteral("capaInsertaInstitucion"));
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

CatalogSaveForAll saveInstitutionForAllCompanies(TAdoDataSource &dataSource, const InstitutionRecord &institution)
{
    InstitutionRecord fresh = institution;
    fresh.id = 0;
    return saveForCompaniesWithout(
        dataSource, QStringLiteral("SELECT count(*) FROM capa_institucion WHERE clave = ? AND empresa = ?"),
        institution.clave.trimmed(),
        [&fresh](const QString &code) -> Command { return institutionSaveCall(fresh, code); });
}

InstitutionDeletion deleteInstitution(clsConexion &connection, const QString &companyCode, qlonglong idInstitucion)
{
    DbSession *session = connection.Conexion();
    if (!session)
        return InstitutionDeletion::Failed;
    const qlonglong company = companyNumber(companyCode);
    try {
        Transaction transaction(*session);
        const ResultSet users =
            session->run(Call(QStringLiteral("capaTieneInstructor")).arg(company).arg(idInstitucion));
        if (users.rows.isEmpty() || users.rows.first().value(0).toLongLong() != 0)
            return InstitutionDeletion::HasInstructors;
        session->run(Call(QStringLiteral("capaEliminaInstitucion")).arg(company).arg(idInstitucion));
        transaction.commit();
        return InstitutionDeletion::Deleted;
    } catch (const DbError &e) {
        reportDbError(connection.backend(), QStringLiteral("Borrar la institución %1").arg(idInstitucion), e);
        return InstitutionDeletion::Failed;
    }
}

} // namespace capa
