#pragma once

#include "data/ReportVariable.h"

#include <QList>
#include <QSet>
#include <QString>

namespace capa {

// What the DC-3 certificates share between the screens and the command line: the definitions, the
// variables they read, the mail's subject and template, and the names of the files written per worker.

extern const QString dc3FrontReport;  // "capaFormatoDC3.fr3"
extern const QString dc3BackReport;   // "capaFormatoDC3Reverso.fr3"
extern const QString dc3MailTemplate; // "FormatoMailDC3.txt", in the working folder
extern const QString dc3MailSubject;  // "Constancia DC3"

// The three values the certificates print beside the rows; each goes quoted ('texto') in category "ORVE".
struct Dc3Variables {
    QString representanteTrabajadores;
    QString representanteEmpresa;
    QString giroEmpresa;

    QList<ReportVariable> variables() const;
};

// The template with "<NombreEmpresa>" and "<NombreTrabajador>" (the first name, trimmed) replaced everywhere.
QString dc3MailBody(const QString &templateText, const QString &companyName, const QString &firstName);

// File stems ("ConstanciaDC3_Anverso_123") for the workers of one run, inside one folder. The worker's code
// is what names them, kept to letters, digits, '-' and '_' so that no code can choose another folder
// ("/", "..") or a device; a stem already given in this run gets a number, so two workers never share a file.
class Dc3FileNames {
public:
    QString front(const QString &workerCode) { return unique(QStringLiteral("ConstanciaDC3_Anverso_"), workerCode); }
    QString back(const QString &workerCode) { return unique(QStringLiteral("ConstanciaDC3_Reverso_"), workerCode); }

private:
    QString unique(const QString &prefix, const QString &workerCode);
    QSet<QString> m_given; // lower case: the users' file systems ignore letter case
};

} // namespace capa
