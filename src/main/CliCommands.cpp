/*
 * Carries out the database-only commands of the command-line tool. parseOptions splits the
 * arguments into config path, command word and the rest. runData builds the procedure registry and
 * dispatches the word to configure, create, migrate, run, update or procedures. Each command loads
 * the configuration itself and returns 0 on success, 1 when loading, connecting or the database
 * work fails, and 2 for a missing or invalid argument such as no engine, no database, no statement
 * or an unknown command. `run` streams its result through RowPrinter, which formats each value
 * straight into a UTF-8 byte buffer and hands it to the output stream in pieces of about 64 KiB.
 */
#include "CliCommands.h"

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
#include <QStringEncoder>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

namespace capa::cli {

namespace {

// The text printed by --help for these commands; dataUsage reads it as UTF-8 because it holds
// accented letters.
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
  procedures
      Lista los procedimientos disponibles.
)";

// Writes n as two ASCII digits, so 7 becomes "07". Callers pass 0 to 99: the halves of a year, a
// month, a day, an hour, a minute or a second.
void twoDigits(char *to, int n)
{
    to[0] = char('0' + n / 10);
    to[1] = char('0' + n % 10);
}

// yyyy-MM-dd of a date of four-digit year at `to`, without the general date formatting each value
// would otherwise go through; nullptr for any other date, which that formatting then writes.
char *writeDate(char *to, QDate date)
{
    int year = 0, month = 0, day = 0;
    date.getDate(&year, &month, &day);
    // Years outside 1000..9999 would not fit four digits, so they go to the general formatting.
    // Year 1987 is written as twoDigits(19) followed by twoDigits(87).
    if (!date.isValid() || year < 1000 || year > 9999)
        return nullptr;
    twoDigits(to, year / 100);
    twoDigits(to + 2, year % 100);
    to[4] = '-';
    twoDigits(to + 5, month);
    to[7] = '-';
    twoDigits(to + 8, day);
    return to + 10;
}

// A number as QString::number(d, 'g', 15) writes it, when that is its shortest exact form in plain
// notation (between 1e-4 and 1e15, at most 15 significant digits: decimals as databases hold them);
// nullptr for any other, which that formatting then writes. `to` has room for 32 characters.
char *writeDouble(char *to, double d)
{
    const double magnitude = std::fabs(d);
    // Outside [1e-4, 1e15) the 'g' format switches to exponent notation, which fixed output cannot
    // reproduce. The negated test also sends NaN here, since every comparison with it is false.
    if (!(magnitude >= 1e-4 && magnitude < 1e15))
        return nullptr;
    // Gives the shortest fixed form that reads back as d. If it does not fit in 32 bytes, ec is
    // set and the general formatting takes over.
    const auto written = std::to_chars(to, to + 32, d, std::chars_format::fixed);
    if (written.ec != std::errc())
        return nullptr;
    // Counts digits from the first nonzero one, trailing zeros included. So 0.00125 counts 3,
    // while 123456789012345.6 counts 16 and is refused, because 15 digits of 'g' would round it.
    int significant = 0;
    for (const char *c = to; c < written.ptr; ++c) {
        if (*c >= '0' && *c <= '9' && (significant > 0 || *c != '0'))
            ++significant;
    }
    return significant > 15 ? nullptr : written.ptr;
}

// Whether the bytes are well-formed UTF-8, which QString::fromUtf8 reads without replacing any.
bool isUtf8(const unsigned char *c, const unsigned char *end)
{
    while (c < end) {
        const unsigned char lead = *c;
        int extra = 0;
        char32_t code = 0, least = 0;
        if (lead < 0x80) {
            ++c;
            continue;
        }
        // Leads C0 and C1 could only start overlong two-byte forms, and leads above F4 start code
        // points past U+10FFFF, so both are refused at once.
        if (lead >= 0xC2 && lead <= 0xDF) {
            extra = 1, code = lead & 0x1Fu, least = 0x80;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            extra = 2, code = lead & 0x0Fu, least = 0x800;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            extra = 3, code = lead & 0x07u, least = 0x10000;
        } else {
            return false;
        }
        // The lead and its `extra` continuation bytes must all lie before `end`; a lead E2 with
        // only one byte after it fails here.
        if (end - c <= extra)
            return false;
        for (int k = 1; k <= extra; ++k) {
            if ((c[k] & 0xC0) != 0x80)
                return false;
            code = (code << 6) | (c[k] & 0x3Fu);
        }
        // Refuses overlong forms (E0 80 80 decodes to 0, which is below 0x800), code points past
        // U+10FFFF, and UTF-16 surrogate halves.
        if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        c += extra + 1;
    }
    return true;
}

// The rows `run` prints, written as UTF-8 into a buffer of its own that goes out in large pieces: the
// text stream's work for each value, and its UTF-16 buffer, cost more than the values themselves.
// Rows come as values (PostgreSQL, procedure calls) or as cells (SQLite); each kind prints the same
// from either.
class RowPrinter {
public:
    // Reserves a whole piece plus some headroom, so filling up to the flush point usually needs no
    // reallocation.
    explicit RowPrinter(QTextStream &out) : m_out(out) { m_buffer.reserve(chunk + 4096); }
    // Whatever a caller did not flush still goes out when the printer is destroyed.
    ~RowPrinter() { flush(); }
    RowPrinter(const RowPrinter &) = delete;
    RowPrinter &operator=(const RowPrinter &) = delete;

    // Values from PostgreSQL and procedure calls: one QVariant per column, separated by tabs.
    void row(const Row &row)
    {
        for (qsizetype i = 0; i < row.size(); ++i) {
            if (i)
                m_buffer.append('\t');
            cell(row.at(i));
        }
        endLine();
    }
    // SQLite cells go through the same formatters as values, so both sources print identical text.
    void row(const QList<Cell> &cells)
    {
        for (qsizetype i = 0; i < cells.size(); ++i) {
            if (i)
                m_buffer.append('\t');
            cell(cells.at(i));
        }
        endLine();
    }
    void header(const QList<Column> &columns)
    {
        for (qsizetype i = 0; i < columns.size(); ++i) {
            if (i)
                m_buffer.append('\t');
            // Column names are written without escaping, unlike values.
            text(columns.at(i).name, false);
        }
        endLine();
    }
    void endLine()
    {
        m_buffer.append('\n');
        // Flushes only at line ends, once the buffer reaches 65536 bytes, so a piece never ends
        // inside a row.
        if (m_buffer.size() >= chunk)
            flush();
    }
    void flush();

private:
    static constexpr qsizetype chunk = 1 << 16;

    // Room for `count` bytes at the end; `written` then says where they ended.
    char *room(qsizetype count)
    {
        // m_at remembers where the reserved room starts, so real, date and dateTime can give it
        // back before falling back to text.
        m_at = m_buffer.size();
        m_buffer.resize(m_at + count);
        return m_buffer.data() + m_at;
    }
    // Trims the buffer so it ends at `end`, which must lie within the room just reserved.
    void written(const char *end) { m_buffer.resize(end - m_buffer.constData()); }

    void cell(const QVariant &v);
    void cell(const Cell &c);
    void null() { m_buffer.append("NULL", 4); }
    void integer(qint64 n)
    {
        // 24 bytes hold any qint64 in decimal with its sign, which takes at most 20 characters.
        char *to = room(24);
        written(std::to_chars(to, to + 24, n).ptr);
    }
    void real(double d);
    void date(QDate date);
    void dateTime(QDate date, QTime time);
    // Tabs, line breaks and backslashes escaped, so that a row stays one line and a value one column.
    void text(QStringView text, bool escaped = true);
    void text(QByteArrayView utf8);
    static char *ascii(char *to, char c)
    {
        // Each escape takes two bytes; any other byte is copied unchanged.
        switch (c) {
        case '\\':
            *to++ = '\\';
            *to++ = '\\';
            break;
        case '\t':
            *to++ = '\\';
            *to++ = 't';
            break;
        case '\n':
            *to++ = '\\';
            *to++ = 'n';
            break;
        case '\r':
            *to++ = '\\';
            *to++ = 'r';
            break;
        default:
            *to++ = c;
        }
        return to;
    }

    QTextStream &m_out;
    QByteArray m_buffer;
    qsizetype m_at = 0;
    // Stateless means each appendToBuffer call stands alone, which is why text hands it whole runs
    // of non-ASCII units.
    QStringEncoder m_utf8{QStringConverter::Utf8, QStringConverter::Flag::Stateless};
};

void RowPrinter::flush()
{
    if (m_buffer.isEmpty())
        return;
    // Standard output, or any device the stream writes UTF-8 to, takes the bytes as they are.
    QIODevice *device = m_out.device();
    // The stream's own pending text is flushed before the raw bytes go to the device, so earlier
    // output written through `out` stays in order.
    if (device && m_out.encoding() == QStringConverter::Utf8) {
        m_out.flush();
        device->write(m_buffer);
    } else {
        // With any other encoding, or a stream without a device, the bytes are turned back into a
        // QString and the stream encodes them itself.
        m_out << QString::fromUtf8(m_buffer);
    }
    m_buffer.resize(0);
}

void RowPrinter::text(QStringView text, bool escaped)
{
    // UTF-8 takes at most three bytes for each UTF-16 unit, and an escape two for one.
    char *to = room(3 * text.size());
    const char16_t *c = text.utf16();
    const char16_t *end = c + text.size();
    while (c < end) {
        if (*c >= 0x80) {
            const char16_t *run = c;
            // A whole run of non-ASCII units goes to the encoder at once, so a surrogate pair is
            // never split across two stateless calls.
            while (c < end && *c >= 0x80)
                ++c;
            to = m_utf8.appendToBuffer(to, QStringView(run, c - run));
            continue;
        }
        if (escaped)
            to = ascii(to, char(*c++));
        else
            *to++ = char(*c++);
    }
    written(to);
}

// Text as the database holds it, copied as it is; text that is not well-formed UTF-8 prints as Qt reads
// it, as its value would.
void RowPrinter::text(QByteArrayView utf8)
{
    const qsizetype start = m_buffer.size();
    // ASCII can double under escaping and other bytes copy one for one, so twice the input length
    // is enough.
    char *to = room(2 * utf8.size());
    const auto *c = reinterpret_cast<const unsigned char *>(utf8.data());
    const auto *end = c + utf8.size();
    while (c < end) {
        if (*c >= 0x80) {
            const unsigned char *run = c;
            while (c < end && *c >= 0x80)
                ++c;
            // On the first malformed run, the partial output is dropped and the whole value goes
            // through QString::fromUtf8 and the UTF-16 path, so it prints as its QString would.
            if (!isUtf8(run, c)) {
                m_buffer.resize(start);
                text(QString::fromUtf8(utf8));
                return;
            }
            to = std::copy(run, c, to);
            continue;
        }
        to = ascii(to, char(*c++));
    }
    written(to);
}

void RowPrinter::real(double d)
{
    // Tries the fast form in 32 reserved bytes. A refused value gives the room back and prints
    // QString::number(d, 'g', 15) instead, such as 1e+15 or 1.5e-05.
    if (const char *end = writeDouble(room(32), d)) {
        written(end);
        return;
    }
    written(m_buffer.constData() + m_at);
    text(QString::number(d, 'g', 15));
}

void RowPrinter::date(QDate date)
{
    if (const char *end = writeDate(room(10), date)) {
        written(end);
        return;
    }
    // Invalid dates, and years that are not four digits, go through Qt's ISO form instead.
    written(m_buffer.constData() + m_at);
    text(date.toString(Qt::ISODate));
}

void RowPrinter::dateTime(QDate date, QTime time)
{
    // 19 bytes hold yyyy-MM-dd HH:mm:ss. Seconds are the finest part written, so milliseconds
    // never print.
    char *to = room(19);
    if (char *end = writeDate(to, date)) {
        *end = ' ';
        twoDigits(end + 1, time.hour());
        end[3] = ':';
        twoDigits(end + 4, time.minute());
        end[6] = ':';
        twoDigits(end + 7, time.second());
        written(end + 9);
        return;
    }
    // The same fallback as for a date, with the time appended in the same layout.
    written(m_buffer.constData() + m_at);
    text(date.toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char(' ') + time.toString(QStringLiteral("HH:mm:ss")));
}

void RowPrinter::cell(const QVariant &v)
{
    // Both an empty QVariant and a typed null print as NULL.
    if (!v.isValid() || v.isNull())
        return null();
    switch (v.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
        return integer(v.toLongLong());
    case QMetaType::QDate:
        return date(v.toDate());
    case QMetaType::QDateTime: {
        const QDateTime moment = v.toDateTime();
        return dateTime(moment.date(), moment.time());
    }
    case QMetaType::Double:
        return real(v.toDouble());
    case QMetaType::QString:
        // Reads the held QString in place rather than through toString.
        return text(*static_cast<const QString *>(v.constData()));
    default:
        // Any other type prints as its toString text, escaped like every value.
        text(v.toString());
    }
}

void RowPrinter::cell(const Cell &c)
{
    switch (c.kind) {
    case Cell::Kind::Null:
        return null();
    case Cell::Kind::Integer:
        return integer(c.integer);
    case Cell::Kind::Real:
        return real(c.real);
    case Cell::Kind::Text:
        return text(c.text);
    case Cell::Kind::Date:
        return date(c.date);
    case Cell::Kind::DateTime:
        return dateTime(c.date, c.time);
    case Cell::Kind::Other:
        // Other carries a QVariant, which prints through the value path.
        return cell(c.value);
    }
}

QString optionValue(const QStringList &args, const QString &name, bool *present = nullptr)
{
    // Only the first occurrence counts. `name` followed by a word gives that word; a missing
    // option, or one that ends the list, gives empty text, and `present` tells those two apart.
    const qsizetype i = args.indexOf(name);
    if (present)
        *present = i >= 0;
    return i >= 0 && i + 1 < args.size() ? args.at(i + 1) : QString();
}

int configure(const Options &o, QTextStream &out, QTextStream &err)
{
    // Loads the existing file first, so keys this command does not set survive the save; a load
    // error stops before anything is written.
    Config config = Config::load(o.configPath);
    if (!config.error().isEmpty()) {
        err << config.error() << '\n';
        return 1;
    }
    // Lowercased to check and uppercased to store, so "SQLite" is accepted and saved as SQLITE.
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
    // Without --password-stdin, any stored PWD is left as it was.
    if (password)
        config.setValue(cfg, QStringLiteral("PWD"), *password);
    // AUTOWIN keeps any value already there and only defaults to .F. when empty.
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
    // --grande wins when both flags are given.
    const bool large = o.rest.contains(QStringLiteral("--grande"));
    const auto kind = large                                       ? database::SeedKind::Large
                      : o.rest.contains(QStringLiteral("--demo")) ? database::SeedKind::DemoWithTraining
                                                                  : database::SeedKind::Fresh;
    QString error;
    QElapsedTimer timer;
    timer.start();
    const auto progress = [&](const QString &step) {
        // Shows whole seconds since the start; Qt::endl flushes, so each step appears while the
        // seeding goes on.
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
        // The version is read before and after, so a database that is already current prints the
        // same number twice.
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
    // Errors from the data source print through the reporter to err; a failed Connect returns 1
    // without printing anything here.
    PrintingErrorReporter reporter(err);
    TAdoDataSource source(Backend{o.configPath, &registry, &reporter});
    if (!source.Connect())
        return 1;
    // Each row is printed as it is read, so the tool's memory stays flat however long the result.
    RowPrinter printer(out);
    bool header = false;
    const RowReceiver receiver{[&](const QList<Column> &columns) {
                                   printer.header(columns);
                                   header = true;
                               },
                               [&printer](const Row &row) { printer.row(row); },
                               [&printer](const QList<Cell> &cells) { printer.row(cells); }};
    // Rows are printed from inside this call through the receiver's callbacks; the result says
    // whether the statement ran.
    const bool opened = source.open(command, receiver);
    if (opened && !header) // a statement that returns no rows prints its empty header line all the same
        printer.endLine();
    printer.flush();
    return opened ? 0 : 1;
}

int update(const Options &o, const ProcedureRegistry &registry, QTextStream &out, QTextStream &err)
{
    Config config;
    if (!loadConfig(o.configPath, &config, err))
        return 1;
    // The default is ActualDB under the current folder, not the folder of config.ini.
    QString folder = optionValue(o.rest, QStringLiteral("--folder"));
    if (folder.isEmpty())
        folder = QDir::current().filePath(QStringLiteral("ActualDB"));
    PrintingErrorReporter reporter(err);
    TAdoDataSource source(Backend{o.configPath, &registry, &reporter});
    if (!source.Connect())
        return 1;
    UpdateScripts::Progress progress;
    // Flushes after each line, so a script's name shows before its batches run.
    progress.scriptStarted = [&out](const QString &script, int batches) {
        out << script << ": " << batches << " lotes\n";
        out.flush();
    };
    const UpdateScripts::Outcome outcome = UpdateScripts::apply(source, folder, progress);
    out << "Scripts aplicados: " << outcome.ran.size() << ", lotes rechazados: " << outcome.failedBatches << '\n';
    // The exit code follows the errors the reporter printed, not the rejected-batch count shown
    // above.
    return reporter.count == 0 ? 0 : 1;
}

} // namespace

QString dataUsage()
{
    return QString::fromUtf8(usage);
}

std::optional<Options> parseOptions(const QStringList &arguments)
{
    Options o;
    // The default config path is the file named by Config::fileName in the current folder.
    o.configPath = QDir::current().filePath(QString::fromLatin1(Config::fileName));
    QStringList args = arguments;
    bool hasConfig = false;
    const QString config = optionValue(args, QStringLiteral("--config"), &hasConfig);
    if (hasConfig) {
        // --config with no word after it, or with an empty one, is an error.
        if (config.isEmpty())
            return std::nullopt;
        o.configPath = config;
        // Removes the value first, while indexOf still finds the option: [--config a.ini run x]
        // becomes [--config run x] and then [run x].
        args.removeAt(args.indexOf(QStringLiteral("--config")) + 1);
        args.removeAll(QStringLiteral("--config"));
    }
    if (args.isEmpty())
        return std::nullopt;
    // The first remaining word is the command, whether --config came before or after it.
    o.command = args.takeFirst();
    o.rest = args;
    return o;
}

bool isDataCommand(const QString &command)
{
    // A word listed here but not handled in runData would end in "Orden desconocida" with exit
    // code 2.
    static const QStringList commands{QStringLiteral("configure"), QStringLiteral("create"),
                                      QStringLiteral("migrate"),   QStringLiteral("run"),
                                      QStringLiteral("update"),    QStringLiteral("procedures")};
    return commands.contains(command);
}

int runData(const Options &o, QTextStream &out, QTextStream &err)
{
    ProcedureRegistry registry;
    // Registered before dispatch, so `procedures`, `run` and the database commands all work from
    // the same list.
    database::registerProcedures(registry);
    if (o.command == QLatin1String("configure"))
        return configure(o, out, err);
    if (o.command == QLatin1String("create"))
        return create(o, registry, out, err);
    if (o.command == QLatin1String("migrate"))
        return migrate(o, registry, out, err);
    if (o.command == QLatin1String("run"))
        return runStatement(o, registry, out, err);
    if (o.command == QLatin1String("update"))
        return update(o, registry, out, err);
    if (o.command == QLatin1String("procedures")) {
        for (const QString &name : registry.names())
            out << name << '\n';
        return 0;
    }
    err << "Orden desconocida: " << o.command << '\n';
    return 2;
}

} // namespace capa::cli
