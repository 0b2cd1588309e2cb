#include "data/DbSession.h"
#include "data/ProcedureRegistry.h"
#include "database/procedures/Procedures.h"

// The company's signatures record: logo and the representatives' signature images and names that
// certificates and diplomas print.
namespace capa::database::procedures {

using namespace Qt::Literals::StringLiterals;
using namespace capa::declare;

namespace {

const QStringList &signatureFields()
{
    static const QStringList fields{u"logo"_s, u"firmaEmpresa"_s, u"firmaTrabajadores"_s, u"nombreEmpresa"_s,
                                    u"nombreTrabajadores"_s};
    return fields;
}

// capaActualizaFirmas: updates the company's record, creating it when the company has none (the call
// runs in one transaction).
ResultSet updateSignatures(DbSession &session, const ProcedureArgs &args)
{
    const qlonglong company = args.integer(u"empresa"_s);
    QVariantList values;
    for (const QString &field : signatureFields())
        values << args.value(field);
    if (session.scalar(u"SELECT count(*) FROM capa_firmas WHERE empresa = ?"_s, {company}, 0).toInt() > 0) {
        session.exec(u"UPDATE capa_firmas SET logo = ?, firmaempresa = ?, firmatrabajadores = ?, nombreempresa = ?, "
                     u"nombretrabajadores = ? WHERE empresa = ?"_s,
                     values + QVariantList{company});
    } else {
        session.exec(u"INSERT INTO capa_firmas (empresa, logo, firmaempresa, firmatrabajadores, nombreempresa, "
                     u"nombretrabajadores) VALUES (?, ?, ?, ?, ?, ?)"_s,
                     QVariantList{company} + values);
    }
    return {};
}

} // namespace

void registerSignatureProcedures(ProcedureRegistry &registry)
{
    // The company's record (company, logo, employer's signature, workers' signature, employer's
    // representative, workers' representative); no row when it has none.
    registry.add({u"capaObtenFirmas"_s,
                  {company()},
                  {u"empresa"_s, u"logo"_s, u"firmaempresa"_s, u"firmatrabajadores"_s, u"nombreempresa"_s,
                   u"nombretrabajadores"_s},
                  Access::Reading,
                  u"SELECT empresa, logo, firmaempresa, firmatrabajadores, nombreempresa, nombretrabajadores "
                  u"FROM capa_firmas WHERE empresa = :empresa"_s});
    QList<Parameter> parameters{company()};
    for (const QString &field : signatureFields())
        parameters << text(field);
    registry.add({u"capaActualizaFirmas"_s, parameters, {}, Access::Writing}, updateSignatures);
}

} // namespace capa::database::procedures
