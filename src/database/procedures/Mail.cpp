#include "data/DbSession.h"
#include "data/ProcedureRegistry.h"
#include "database/procedures/Procedures.h"

// The SMTP account of the whole database: one settings row.
namespace capa::database::procedures {

using namespace Qt::Literals::StringLiterals;

namespace {

const QStringList &mailColumns()
{
    static const QStringList columns{u"servidor"_s,   u"mail"_s,       u"puerto"_s,        u"conCopiaPara"_s,
                                     u"mail_user"_s,  u"mail_pwd"_s,   u"autenticacion"_s, u"tipoAutenticacion"_s,
                                     u"nombreMail"_s, u"puestoMail"_s, u"ssl"_s,           u"tsl"_s,
                                     u"mailRH"_s};
    return columns;
}

// getConfiguraMail: the settings row in column order; no row when none was saved.
ResultSet mailSettings(DbSession &session, const ProcedureArgs &)
{
    return session.query(u"SELECT "_s + mailColumns().join(u", "_s) + u" FROM capa_configuramail"_s);
}

// updateConfiguraMail with the thirteen values in column order: the row is replaced, so there is
// always exactly one (the call runs in one transaction).
ResultSet updateMailSettings(DbSession &session, const ProcedureArgs &args)
{
    QVariantList values;
    for (int i = 0; i < mailColumns().size(); ++i)
        values << (args.isNull(i) ? QVariant() : QVariant(args.text(i)));
    session.exec(u"DELETE FROM capa_configuramail"_s);
    session.exec(u"INSERT INTO capa_configuramail ("_s + mailColumns().join(u", "_s) + u") VALUES (?"_s +
                     u", ?"_s.repeated(mailColumns().size() - 1) + u")"_s,
                 values);
    return {};
}

} // namespace

void registerMailProcedures(ProcedureRegistry &registry)
{
    registry.add({u"getConfiguraMail"_s, {}, mailSettings});
    registry.add({u"updateConfiguraMail"_s, mailColumns(), updateMailSettings});
}

} // namespace capa::database::procedures
