/*
 * Gives MDLOPERACION its report queries, the duplicate check over STPS lists, the company record,
 * and the mail and signature settings. Most members build a withCompany call with positional
 * arguments. Two members use Call with named arguments and pass company() themselves. Two others
 * read tables directly with SqlStatement and bind company() to a ? instead of putting it into the
 * text. Reads go through rows or query, and writes go through execute, which reports the outcome
 * as a bool.
 */
#include "data/ErrorReporter.h"
#include "data/ExecParser.h"
#include "data/MDLOPERACION.h"
#include "data/TAdoDataSource.h"

// Management reports, the STPS duplicate check, and the mail and signature settings.
namespace capa {

using namespace Qt::Literals::StringLiterals;

OpenQuery MDLOPERACION::obtenReporteGeneral(const QString &from, const QString &to) const
{
    return query(withCompany(u"capaCursosTablaGeneral"_s).arg(from).arg(to));
}

// Unlike the withCompany members, this one passes the company explicitly as the empresa argument,
// and each value is tied to a parameter name instead of a position.
OpenQuery MDLOPERACION::obtenReporteGeneralPatio(const QString &from, const QString &to, const QString &patio,
                                                 const QString &unidad) const
{
    return query(Call(u"capaCursosTablaGeneralPatio"_s)
                     .arg(u"empresa"_s, company())
                     .arg(u"fInicio"_s, from)
                     .arg(u"fFinal"_s, to)
                     .arg(u"patio"_s, patio)
                     .arg(u"unidad"_s, unidad));
}

OpenQuery MDLOPERACION::detalleCursosPorCentroCostos(const QString &centre, const QDate &from, const QDate &to) const
{
    // centre is trimmed before it is passed, and the two dates go as QDate values.
    return query(withCompany(u"detalleCursosPorCentroCostos"_s).arg(centre.trimmed()).arg(from).arg(to));
}

ResultSet MDLOPERACION::obtenCentros() const
{
    // The company is bound to the ? placeholder, so only centres of the current company come back.
    return rows(SqlStatement(u"SELECT empresa, centro, nomdepto FROM centros WHERE empresa = ?"_s, {company()}));
}

// worker goes as a number under codigo, while from and to stay as text; the company is passed
// explicitly as idempresa.
OpenQuery MDLOPERACION::obtenReporteXLSMatriz(qlonglong worker, const QString &from, const QString &to,
                                              const QString &line, const QString &area) const
{
    return query(Call(u"CapaMatrizReportePivotEncabezados"_s)
                     .arg(u"idempresa"_s, company())
                     .arg(u"codigo"_s, worker)
                     .arg(u"fechaDe"_s, from)
                     .arg(u"fechaA"_s, to)
                     .arg(u"linea"_s, line)
                     .arg(u"area"_s, area));
}

OpenQuery MDLOPERACION::capaFormatoDC3(const QVariant &codigo, const QVariant &year, const QVariant &programming,
                                       const QString &attended) const
{
    return query(withCompany(u"capaFormatoDC3"_s).arg(codigo).arg(year).arg(programming).arg(attended));
}

OpenQuery MDLOPERACION::consultaEmpresa() const
{
    return query(SqlStatement(u"SELECT * FROM empresas WHERE empresa = ?"_s, {company()}));
}

ResultSet MDLOPERACION::consultaListaDravoni(const QString &from, const QString &to) const
{
    return rows(withCompany(u"capaSTPSValidaDuplicados"_s).arg(from).arg(to));
}

// The caller composes the whole call as text; the exec tokenizer turns it into one Call, and
// anything that is not a single call is refused rather than run as SQL.
QVariant MDLOPERACION::ValidaDuplicadoDravoni(const QString &statement) const
{
    const std::optional<Call> call = callFromText(statement);
    // Text that does not tokenize as one call gives no call and so an invalid value.
    const QVariant value = call ? firstValue(*call) : QVariant();
    // Any invalid value, whether from an unparsable statement or from firstValue, becomes 0, so
    // callers never receive an invalid QVariant.
    return value.isValid() ? value : QVariant(0);
}

ResultSet MDLOPERACION::obtenConfiguraEmail() const
{
    // The mail settings are read with no company argument, unlike the signature settings below.
    return rows(Call(u"getConfiguraMail"_s));
}

bool MDLOPERACION::updateConfiguraEmail(const ConfiguraEmailValues &v) const
{
    Call call(u"updateConfiguraMail"_s);
    // The order is fixed by the procedure: servidor, mail, puerto, conCopiaPara, mailUser, then
    // mailPwd through secretArg, and after that the fields of the loop.
    call.arg(v.servidor).arg(v.mail).arg(v.puerto).arg(v.conCopiaPara).arg(v.mailUser).secretArg(v.mailPwd);
    // The remaining seven fields are appended in the order of this list, so reordering the list
    // reorders the procedure's arguments.
    for (const QString *value :
         {&v.autenticacion, &v.tipoAutenticacion, &v.nombreMail, &v.puestoMail, &v.ssl, &v.tsl, &v.mailRH})
        call.arg(*value);
    return execute(call);
}

OpenQuery MDLOPERACION::obtenFirmas() const
{
    return query(withCompany(u"capaObtenFirmas"_s));
}

bool MDLOPERACION::guardaFirmas(const QString &logo, const QString &repEmpresa, const QString &repTrabajadores,
                                const QString &nombreEmpresa, const QString &nombreTrabajadores) const
{
    // Five positional arguments after what withCompany builds: the logo, the two representatives,
    // then the two names.
    return execute(withCompany(u"capaActualizaFirmas"_s)
                       .arg(logo)
                       .arg(repEmpresa)
                       .arg(repTrabajadores)
                       .arg(nombreEmpresa)
                       .arg(nombreTrabajadores));
}

} // namespace capa
