#include "data/DbSession.h"
#include "data/ProcedureRegistry.h"
#include "database/procedures/Procedures.h"

// The company's signatures record: logo and the representatives' signature images and names that
// certificates and diplomas print.
namespace capa::database::procedures {

using namespace Qt::Literals::StringLiterals;

namespace {

// capaObtenFirmas @empresa: the company's record (company, logo, employer's signature, workers'
// signature, employer's representative, workers' representative); no row when it has none.
ResultSet signatures(DbSession &session, const ProcedureArgs &args)
{
    return session.query(u"SELECT empresa, logo, firmaempresa, firmatrabajadores, nombreempresa, nombretrabajadores "
                         u"FROM capa_firmas WHERE empresa = ?"_s,
                         {args.integer(0)});
}

// capaActualizaFirmas @empresa, the three image paths and the two names: updates the company's record,
// creating it when the company has none (the call runs in one transaction).
ResultSet updateSignatures(DbSession &session, const ProcedureArgs &args)
{
    const qlonglong company = args.integer(0);
    QVariantList values;
    for (int i = 1; i <= 5; ++i)
        values << (args.isNull(i) ? QVariant() : QVariant(args.text(i)));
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
    registry.add({u"capaObtenFirmas"_s, {u"empresa"_s}, signatures});
    registry.add({u"capaActualizaFirmas"_s,
                  {u"empresa"_s, u"logo"_s, u"firmaEmpresa"_s, u"firmaTrabajadores"_s, u"nombreEmpresa"_s,
                   u"nombreTrabajadores"_s},
                  updateSignatures});
}

} // namespace capa::database::procedures
