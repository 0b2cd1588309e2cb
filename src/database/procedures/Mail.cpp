#include "data/DbSession.h"
#include "data/ProcedureRegistry.h"
#include "database/procedures/Procedures.h"

// The SMTP account of the whole database: one settings row.
namespace capa::database::procedures {

using namespace Qt::Literals::StringLiterals;
using namespace capa::declare;

namespace {

const QStringList &mailColumns()
{
    static const QStringList columns{u"servidor"_s,   u"mail"_s,       u"puerto"_s,        u"conCopiaPara"_s,
                                     u"mail_user"_s,  u"mail_pwd"_s,   u"autenticacion"_s, u"tipoAutenticacion"_s,
                                     u"nombreMail"_s, u"puestoMail"_s, u"ssl"_s,           u"tsl"_s,
                                     u"mailRH"_s};
    return columns;
}

// updateConfiguraMail with the thirteen values in column order: the row is replaced, so there is
// always exactly one (the call runs in one transaction).
ResultSet updateMailSettings(DbSession &session, const ProcedureArgs &args)
{
    QVariantList values;
    for (const QString &column : mailColumns())
        values << args.value(column);
    session.exec(u"DELETE FROM capa_configuramail"_s);
    session.exec(u"INSERT INTO capa_configuramail ("_s + mailColumns().join(u", "_s) + u") VALUES (?"_s +
                     u", ?"_s.repeated(mailColumns().size() - 1) + u")"_s,
                 values);
    return {};
}

} // namespace

void registerMailProcedures(ProcedureRegistry &registry)
{
    // The settings row in column order; no row when none was saved.
    registry.add({u"getConfiguraMail"_s,
                  {},
                  mailColumns(),
                  Access::Reading,
                  u"SELECT "_s + mailColumns().join(u", "_s) + u" FROM capa_configuramail"_s});
    QList<Parameter> values;
    for (const QString &column : mailColumns())
        values << text(column);
    registry.add({u"updateConfiguraMail"_s, values, {}, Access::Writing}, updateMailSettings);
}

} // namespace capa::database::procedures
