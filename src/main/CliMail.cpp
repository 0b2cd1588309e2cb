/*
 * Implements mail-test: it reads the saved mail settings through the database, recovers the stored
 * password and sends the test message, printing the outcome. Each step runs only if the previous
 * one succeeded; an argument problem returns 2 and every later failure returns 1.
 */
#include "CliMail.h"

#include "CliReporter.h"
#include "data/Backend.h"
#include "data/TAdoDataSource.h"
#include "reports/MailScramble.h"
#include "reports/MailSettings.h"

namespace capa::cli {

QString mailUsage()
{
    return QStringLiteral(
        "  mail-test [--to DIRECCION]\n"
        "      Envía el correo de prueba con la configuración de correo guardada, a la cuenta o a la\n"
        "      dirección indicada, e imprime el resultado o la descripción del error.\n");
}

int mailTest(const QString &configPath, const ProcedureRegistry &registry, const QStringList &args, QTextStream &out,
             QTextStream &err)
{
    QString recipient;
    // Only the first --to counts; a missing or blank word after it is an error rather than a
    // fallback to the account.
    const qsizetype to = args.indexOf(QStringLiteral("--to"));
    if (to >= 0) {
        recipient = args.value(to + 1).trimmed();
        if (recipient.isEmpty()) {
            err << "Indique la dirección después de --to.\n";
            return 2;
        }
    }

    PrintingErrorReporter errors(err);
    TAdoDataSource source(Backend{configPath, &registry, &errors});
    bool ok = source.Connect();
    // Settings are read only after Connect succeeded; otherwise ok is already false and the
    // default settings are never used.
    const MailSettings settings = ok ? readMailSettings(source, &ok) : MailSettings{};
    if (!ok)
        return 1;
    if (settings.server.trimmed().isEmpty() || settings.account.trimmed().isEmpty()) {
        err << "No hay configuración de correo guardada (servidor y cuenta).\n";
        return 1;
    }
    const ScrambleResult password = unscrambleMailPassword(settings.storedPassword);
    if (!password.ok()) {
        err << "DESENCRIPTAR INCOMPLETO: " << password.error << '\n';
        return 1;
    }
    // When --to is absent the recipient is empty and sendTestMail decides the address; the CA file
    // is located from configPath.
    const MailResult result = sendTestMail(settings, password.text, recipient, mailCaFile(configPath));
    if (result.code != 0) {
        err << "No Enviado " << result.description << '\n';
        return 1;
    }
    out << "Prueba realizada con éxito. El correo ha sido enviado.\n";
    return 0;
}

} // namespace capa::cli
