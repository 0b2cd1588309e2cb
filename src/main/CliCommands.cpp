#include "CliCommands.h"

#include "CliDc3.h"
#include "CliExport.h"
#include "CliMail.h"
#include "CliReport.h"
#include "CliReporter.h"
#include "CliSupport.h"
#include "data/Backend.h"
#include "data/Config.h"
#include "data/DbSession.h"
#include "data/ErrorReporter.h"
#include "data/ExecParser.h"
#include "data/ProcedureRegistry.h"
#include "data/TAdoDataSource.h"
#include "data/UpdateScripts.h"
#include "database/Database.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

namespace capa::cli {

namespace {

const char *const usage = R"(Uso: calvento-cli [--config ARCHIVO] ORDEN [opciones]

Órdenes:
  configure --engine sqlite|postgresql [--server S] --database BD [--user U] [--password-stdin]
      Escribe config.ini (legible sólo por su dueño). En SQLite, SERVER es la carpeta de los
      archivos de base de datos (vacío: la de config.ini) y BD el nombre del archivo.
  create [--demo | --grande]
      Crea la base de datos que nombra config.ini y la llena: con --demo, los datos de
      demostración; con --grande, la demostración con una empresa grande (20,000 trabajadores,
      200 cursos, cinco años de programa: 50,000 programaciones y 1,000,000 de inscripciones),
      mostrando el avance; sin ninguno, los catálogos y un único administrador.
  migrate
      Aplica a la base de datos las migraciones pendientes.
  run "SENTENCIA"
      Ejecuta una sentencia SQL o una llamada "exec procedimiento args" e imprime una línea
      de encabezados y los renglones separados por tabuladores.
  update [--folder CARPETA]
      Aplica los scripts de actualización pendientes (ActualDB*.sql) de la carpeta ActualDB
      (por omisión, la de la carpeta actual).
  mail-test [--to DIRECCION]
      Envía el correo de prueba con la configuración de correo guardada, a la cuenta o a la
      dirección indicada, e imprime el resultado o la descripción del error.
  procedures
      Lista los procedimientos disponibles.
)";

void twoDigits(char *to, int n)
{
    to[0] = char('0' + n / 10);
    to[1] = char('0' + n % 10);
}

// yyyy-MM-dd of a date of four-digit year, without the general date formatting each value would
// otherwise go through; false for any other date, which that formatting then writes.
bool writeDate(QTextStream &out, QDate date)
{
    int year = 0, month = 0, day = 0;
    date.getDate(&year, &month, &day);
    if (!date.isValid() || year < 1000 || year > 9999)
        return false;
    char digits[] = "0000-00-00";
    twoDigits(digits, year / 100);
    twoDigits(digits + 2, year % 100);
    twoDigits(digits + 5, month);
    twoDigits(digits + 8, day);
    out << digits;
    return true;
}

// A number as QString::number(d, 'g', 15) writes it, when that is its shortest exact form in plain
// notation (between 1e-4 and 1e15, at most 15 significant digits: decimals as databases hold them);
// false for any other, which that formatting then writes.
bool writeDouble(QTextStream &out, double d)
{
    const double magnitude = std::fabs(d);
    if (!(magnitude >= 1e-4 && magnitude < 1e15))
        return false;
    char digits[32];
    const auto written = std::to_chars(digits, digits + sizeof digits, d, std::chars_format::fixed);
    if (written.ec != std::errc())
        return false;
    int significant = 0;
    for (const char *c = digits; c < written.ptr; ++c) {
        if (*c >= '0' && *c <= '9' && (significant > 0 || *c != '0'))
            ++significant;
    }
    if (significant > 15)
        return false;
    out << QLatin1StringView(digits, written.ptr - digits);
    return true;
}

// One value as `run` prints it, written straight to the stream: no text is built for a number or a
// value that needs no escaping.
void writeCell(QTextStream &out, const QVariant &v)
{
    if (!v.isValid() || v.isNull()) {
        out << "NULL";
        return;
    }
    QString text;
    switch (v.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int: {
        char digits[24];
        const auto written = std::to_chars(digits, digits + sizeof digits, v.toLongLong());
        out << QLatin1StringView(digits, written.ptr - digits);
        return;
    }
    case QMetaType::QDate: {
        const QDate date = v.toDate();
        if (writeDate(out, date))
            return;
        text = date.toString(Qt::ISODate);
        break;
    }
    case QMetaType::QDateTime: {
        const QDateTime moment = v.toDateTime();
        if (writeDate(out, moment.date())) {
            const QTime time = moment.time();
            char digits[] = " 00:00:00";
            twoDigits(digits + 1, time.hour());
            twoDigits(digits + 4, time.minute());
            twoDigits(digits + 7, time.second());
            out << digits;
            return;
        }
        text = moment.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        break;
    }
    case QMetaType::Double: {
        const double d = v.toDouble();
        if (writeDouble(out, d))
            return;
        text = QString::number(d, 'g', 15);
        break;
    }
    default:
        text = v.toString();
    }
    const auto special = [](QChar c) {
        return c == QLatin1Char('\\') || c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r');
    };
    if (std::none_of(text.cbegin(), text.cend(), special)) {
        out << text;
        return;
    }
    // Keep one row per line and one value per column whatever the value holds.
    text.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    text.replace(QLatin1Char('\t'), QStringLiteral("\\t"));
    text.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
    text.replace(QLatin1Char('\r'), QStringLiteral("\\r"));
    out << text;
}

struct Options {
    QString configPath = QDir::current().filePath(QString::fromLatin1(Config::fileName));
    QString command;
    QStringList rest;
};

QString optionValue(const QStringList &args, const QString &name, bool *present = nullptr)
{
    const qsizetype i = args.indexOf(name);
    if (present)
        *present = i >= 0;
    return i >= 0 && i + 1 < args.size() ? args.at(i + 1) : QString();
}

int configure(const Options &o, QTextStream &out, QTextStream &err)
{
    Config config = Config::load(o.configPath);
    if (!config.error().isEmpty()) {
        err << config.error() << '\n';
        return 1;
    }
    const QString engine = optionValue(o.rest, QStringLiteral("--engine")).toLower();
    if (engine != QLatin1String("sqlite") && engine != QLatin1String("postgresql")) {
        err << "Indique --engine sqlite o --engine postgresql.\n";
        return 2;
    }
    const QString database = optionValue(o.rest, QStringLiteral("--database"));
    if (database.trimmed().isEmpty()) {
        err << "Indique --database.\n";
        return 2;
    }
    const QString server = optionValue(o.rest, QStringLiteral("--server"));
    const QString user = optionValue(o.rest, QStringLiteral("--user"));
    // A line break would write a line of its own into config.ini: another key than the one given.
    for (const auto &[option, value] :
         {std::pair{"--server", server}, std::pair{"--database", database}, std::pair{"--user", user}}) {
        if (value.contains(QLatin1Char('\n')) || value.contains(QLatin1Char('\r'))) {
            err << "El valor de " << option << " no puede contener saltos de línea.\n";
            return 2;
        }
    }
    std::optional<QString> password;
    if (o.rest.contains(QStringLiteral("--password-stdin"))) {
        // Read from standard input so the password never shows in the process list.
        QTextStream in(stdin);
        password = in.readLine();
        // config.ini values are read without the blanks around them: such a password could never match.
        if (password->contains(QLatin1Char('\r')) || *password != password->trimmed()) {
            err << "La contraseña no puede empezar ni terminar con espacios ni contener saltos de línea.\n";
            return 2;
        }
    }
    const QString cfg = QStringLiteral("CONFIG");
    config.setValue(cfg, QStringLiteral("ENGINE"), engine.toUpper());
    config.setValue(cfg, QStringLiteral("SERVER"), server);
    config.setValue(cfg, QStringLiteral("BD"), database);
    config.setValue(cfg, QStringLiteral("ID"), user);
    if (password)
        config.setValue(cfg, QStringLiteral("PWD"), *password);
    if (config.value(cfg, QStringLiteral("AUTOWIN")).isEmpty())
        config.setValue(cfg, QStringLiteral("AUTOWIN"), QStringLiteral(".F."));
    // The database named here is the user's choice: the program may create it on its first start.
    config.setValue(cfg, QStringLiteral("CREAR"), QStringLiteral(".T."));
    QString error;
    if (!config.save(&error)) {
        err << error << '\n';
        return 1;
    }
    out << "Configuración escrita en " << QDir::toNativeSeparators(QFileInfo(o.configPath).absoluteFilePath()) << '\n';
    return 0;
}

int create(const Options &o, const ProcedureRegistry &registry, QTextStream &out, QTextStream &err)
{
    Config config;
    if (!loadConfig(o.configPath, &config, err))
        return 1;
    const bool large = o.rest.contains(QStringLiteral("--grande"));
    const auto kind = large                                       ? database::SeedKind::Large
                      : o.rest.contains(QStringLiteral("--demo")) ? database::SeedKind::DemoWithTraining
                                                                  : database::SeedKind::Fresh;
    QString error;
    QElapsedTimer timer;
    timer.start();
    const auto progress = [&](const QString &step) {
        out << step << " (" << timer.elapsed() / 1000 << " s)" << Qt::endl;
    };
    if (!database::createDatabase(config.connectionSettings(), kind, registry, &error, progress)) {
        err << error << '\n';
        return 1;
    }
    out << "Base de datos creada"
        << (large                               ? " con la empresa grande"
            : kind != database::SeedKind::Fresh ? " con datos de demostración"
                                                : "")
        << ".\n";
    return 0;
}

int migrate(const Options &o, const ProcedureRegistry &registry, QTextStream &out, QTextStream &err)
{
    Config config;
    if (!loadConfig(o.configPath, &config, err))
        return 1;
    DbSession session(config.connectionSettings(), &registry);
    try {
        session.open();
    } catch (const DbError &e) {
        err << "CONEXION NO REALIZADA.: " << e.description() << '\n';
        return 1;
    }
    try {
        const int before = database::schemaVersion(session);
        database::migrate(session);
        out << "Versión del esquema: " << before << " -> " << database::schemaVersion(session) << '\n';
        return 0;
    } catch (const DbError &e) {
        err << e.description() << '\n';
        return 1;
    }
}

int runStatement(const Options &o, const ProcedureRegistry &registry, QTextStream &out, QTextStream &err)
{
    if (o.rest.isEmpty()) {
        err << "Indique la sentencia a ejecutar.\n";
        return 2;
    }
    Config config;
    if (!loadConfig(o.configPath, &config, err))
        return 1;
    Command command;
    if (!parseStatement(o.rest, &command, err))
        return 1;
    PrintingErrorReporter reporter(err);
    TAdoDataSource source(Backend{o.configPath, &registry, &reporter});
    if (!source.Connect())
        return 1;
    // Each row is printed as it is read, so the tool's memory stays flat however long the result.
    bool header = false;
    const RowReceiver receiver{[&](const QList<Column> &columns) {
                                   for (qsizetype i = 0; i < columns.size(); ++i)
                                       out << (i ? "\t" : "") << columns.at(i).name;
                                   out << '\n';
                                   header = true;
                               },
                               [&out](const Row &row) {
                                   for (qsizetype i = 0; i < row.size(); ++i) {
                                       if (i)
                                           out << '\t';
                                       writeCell(out, row.at(i));
                                   }
                                   out << '\n';
                               }};
    if (!source.open(command, receiver))
        return 1;
    if (!header) // a statement that returns no rows prints its empty header line all the same
        out << '\n';
    return 0;
}

int update(const Options &o, const ProcedureRegistry &registry, QTextStream &out, QTextStream &err)
{
    Config config;
    if (!loadConfig(o.configPath, &config, err))
        return 1;
    QString folder = optionValue(o.rest, QStringLiteral("--folder"));
    if (folder.isEmpty())
        folder = QDir::current().filePath(QStringLiteral("ActualDB"));
    PrintingErrorReporter reporter(err);
    TAdoDataSource source(Backend{o.configPath, &registry, &reporter});
    if (!source.Connect())
        return 1;
    UpdateScripts::Progress progress;
    progress.scriptStarted = [&out](const QString &script, int batches) {
        out << script << ": " << batches << " lotes\n";
        out.flush();
    };
    const UpdateScripts::Outcome outcome = UpdateScripts::apply(source, folder, progress);
    out << "Scripts aplicados: " << outcome.ran.size() << ", lotes rechazados: " << outcome.failedBatches << '\n';
    return reporter.count == 0 ? 0 : 1;
}

} // namespace

int run(const QStringList &arguments, QTextStream &out, QTextStream &err)
{
    Options o;
    QStringList args = arguments;
    bool hasConfig = false;
    const QString config = optionValue(args, QStringLiteral("--config"), &hasConfig);
    if (hasConfig) {
        if (config.isEmpty()) {
            err << usage;
            return 2;
        }
        o.configPath = config;
        args.removeAt(args.indexOf(QStringLiteral("--config")) + 1);
        args.removeAll(QStringLiteral("--config"));
    }
    if (args.isEmpty() || args.first() == QLatin1String("--help") || args.first() == QLatin1String("-h")) {
        (args.isEmpty() ? err : out) << usage << exportUsage() << reportUsage() << dc3Usage();
        return args.isEmpty() ? 2 : 0;
    }
    o.command = args.takeFirst();
    o.rest = args;

    ProcedureRegistry registry;
    database::registerProcedures(registry);
    if (o.command == QLatin1String("configure"))
        return configure(o, out, err);
    if (o.command == QLatin1String("create"))
        return create(o, registry, out, err);
    if (o.command == QLatin1String("migrate"))
        return migrate(o, registry, out, err);
    if (o.command == QLatin1String("run"))
        return runStatement(o, registry, out, err);
    if (o.command == QLatin1String("export"))
        return exportCommand(o.rest, o.configPath, registry, out, err);
    if (o.command == QLatin1String("report"))
        return reportCommand(o.rest, o.configPath, registry, out, err);
    if (o.command == QLatin1String("dc3"))
        return dc3Command(o.rest, o.configPath, registry, out, err);
    if (o.command == QLatin1String("mail-test"))
        return mailTest(o.configPath, registry, o.rest, out, err);
    if (o.command == QLatin1String("update"))
        return update(o, registry, out, err);
    if (o.command == QLatin1String("procedures")) {
        for (const QString &name : registry.names())
            out << name << '\n';
        return 0;
    }
    err << "Orden desconocida: " << o.command << "\n\n" << usage << exportUsage() << reportUsage() << dc3Usage();
    return 2;
}

} // namespace capa::cli
