/*
 * Defines the DC-3 report and mail names, turns the three certificate values into quoted ORVE
 * report variables, fills the mail template, and hands out per-run file stems that are usable as
 * names and never repeat.
 */
#include "reports/Dc3Certificates.h"

#include "reports/MailBatch.h"

namespace capa {

using namespace Qt::Literals::StringLiterals;

const QString dc3FrontReport = u"capaFormatoDC3.fr3"_s;
const QString dc3BackReport = u"capaFormatoDC3Reverso.fr3"_s;
const QString dc3MailTemplate = u"FormatoMailDC3.txt"_s;
const QString dc3MailSubject = u"Constancia DC3"_s;

namespace {

QString quoted(const QString &value)
{
    return u'\'' + value + u'\'';
}

} // namespace

QList<ReportVariable> Dc3Variables::variables() const
{
    return {{u"ORVE"_s, u"RepresentanteTrabajadores"_s, quoted(representanteTrabajadores)},
            {u"ORVE"_s, u"RepresentanteEmpresa"_s, quoted(representanteEmpresa)},
            {u"ORVE"_s, u"GiroEmpresa"_s, quoted(giroEmpresa)}};
}

QString dc3MailBody(const QString &templateText, const QString &companyName, const QString &firstName)
{
    return fillMailTemplate(templateText,
                            {{u"<NombreEmpresa>"_s, companyName}, {u"<NombreTrabajador>"_s, firstName.trimmed()}});
}

// Keeps ASCII letters, digits, '-' and '_', turns every other character into '_' and cuts the
// result to 40 characters, so the code " 12/3 " gives "12_3". An empty code becomes "trabajador".
// A stem already given, compared in lower case, gets _2, _3 and so on, so a second front for 12_3
// is "ConstanciaDC3_Anverso_12_3_2".
QString Dc3FileNames::unique(const QString &prefix, const QString &workerCode)
{
    QString safe;
    for (const QChar c : workerCode.trimmed()) {
        const bool plain =
            (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'-' || c == u'_';
        safe += plain ? c : u'_';
    }
    if (safe.isEmpty())
        safe = u"trabajador"_s;
    safe = safe.left(40);
    QString stem = prefix + safe;
    for (int n = 2; m_given.contains(stem.toLower()); ++n)
        stem = prefix + safe + u'_' + QString::number(n);
    m_given.insert(stem.toLower());
    return stem;
}

} // namespace capa
