/*
 * Reads an ini-style file into a list that keeps every line's original text, so saving writes
 * comments, blanks and unknown keys back unchanged; key lines also carry their section, key and
 * value. value and setValue both go through find, which returns the first line matching section
 * and key without regard to case. setValue rewrites one line's text or inserts a new line inside
 * its section, and save replaces the whole file through QSaveFile. The remaining methods read the
 * [CONFIG] keys and turn them into an engine, an error message, the creation flag and connection
 * settings.
 */
#include "data/Config.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTextStream>

#include <optional>

namespace capa {

Config Config::load(const QString &path)
{
    Config config;
    // The path is kept even when the file is missing or unreadable, so a later save can create or
    // replace it there.
    config.m_path = path;
    QFile file(path);
    if (!file.exists())
        return config;
    config.m_exists = true;
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        config.m_error =
            QStringLiteral("No se puede leer el archivo de configuración %1: %2").arg(path, file.errorString());
        return config;
    }
    QTextStream in(&file);
    QString section;
    while (!in.atEnd()) {
        Line line;
        line.text = in.readLine();
        const QString t = line.text.trimmed();
        if (t.startsWith(QLatin1Char('[')) && t.endsWith(QLatin1Char(']'))) {
            // "[ Empresa ]" opens the section "Empresa"; lines before any header belong to the
            // empty section.
            section = t.mid(1, t.size() - 2).trimmed();
        } else if (!t.startsWith(QLatin1Char(';')) && !t.startsWith(QLatin1Char('#')) && t.contains(QLatin1Char('='))) {
            // The first '=' splits the line: "PWD=a=b" gives the key PWD and the value "a=b".
            const qsizetype eq = t.indexOf(QLatin1Char('='));
            line.key = t.left(eq).trimmed();
            line.value = t.mid(eq + 1).trimmed();
        }
        // Blank and comment lines also record the section in force, which setValue uses to place
        // new keys.
        line.section = section;
        config.m_lines.append(line);
    }
    return config;
}

qsizetype Config::find(const QString &section, const QString &key) const
{
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        const Line &l = m_lines.at(i);
        if (!l.key.isEmpty() && l.section.compare(section, Qt::CaseInsensitive) == 0 &&
            l.key.compare(key, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QString Config::value(const QString &section, const QString &key, const QString &defaultValue) const
{
    const qsizetype i = find(section, key);
    return i < 0 ? defaultValue : m_lines.at(i).value;
}

bool Config::setValue(const QString &section, const QString &key, const QString &value)
{
    const qsizetype i = find(section, key);
    if (i >= 0) {
        Line &l = m_lines[i];
        // An unchanged value keeps the line's original spacing and reports false, so the caller
        // may skip saving.
        if (l.value == value)
            return false;
        l.value = value;
        // The line is rebuilt from the key as written in the file: "id = x" becomes "id=y" after
        // setValue("CONFIG", "ID", "y").
        l.text = l.key + QLatin1Char('=') + value;
        return true;
    }
    Line line{key + QLatin1Char('=') + value, section, key, value};
    // Append after the last line of the section, or open the section at the end.
    qsizetype last = -1;
    for (qsizetype j = 0; j < m_lines.size(); ++j) {
        const Line &l = m_lines.at(j);
        // Trailing blank lines are not counted, so a new key lands right after the section's last
        // written line, before the blank gap.
        if (l.section.compare(section, Qt::CaseInsensitive) == 0 && !l.text.trimmed().isEmpty())
            last = j;
    }
    if (last < 0) {
        // When no line belongs to the section, a header in the caller's spelling is appended at
        // the end, followed by the key.
        m_lines.append(Line{QLatin1Char('[') + section + QLatin1Char(']'), section, {}, {}});
        m_lines.append(line);
    } else {
        // The section name is taken as spelled in the file, so the new line matches its
        // neighbours.
        line.section = m_lines.at(last).section;
        m_lines.insert(last + 1, line);
    }
    return true;
}

bool Config::save(QString *error) const
{
    // QSaveFile writes a temporary file and replaces m_path only on commit, so a failed write
    // leaves the old file intact.
    QSaveFile file(m_path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text)) {
        if (error)
            *error = QStringLiteral("No se puede escribir el archivo de configuración %1: %2")
                         .arg(m_path, file.errorString());
        return false;
    }
    // The file holds the database password: readable by its owner only, before anything is written.
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QTextStream out(&file);
    for (const Line &l : m_lines)
        out << l.text << '\n';
    out.flush();
    if (!file.commit()) {
        if (error)
            *error = QStringLiteral("No se puede escribir el archivo de configuración %1: %2")
                         .arg(m_path, file.errorString());
        return false;
    }
    // The owner-only permissions are applied again to the committed file at m_path.
    QFile::setPermissions(m_path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return true;
}

namespace {

std::optional<Engine> engineNamed(const QString &text)
{
    // Case and surrounding blanks are ignored: " postgres " names PostgreSQL.
    const QString e = text.trimmed().toUpper();
    if (e.isEmpty() || e == QLatin1String("SQLITE"))
        return Engine::SQLite;
    if (e == QLatin1String("POSTGRESQL") || e == QLatin1String("POSTGRES") || e == QLatin1String("PGSQL"))
        return Engine::PostgreSQL;
    return std::nullopt;
}

} // namespace

Engine Config::engine() const
{
    // An unknown engine reads as SQLite here; settingsError is what reports it.
    return engineNamed(value(QStringLiteral("CONFIG"), QStringLiteral("ENGINE"))).value_or(Engine::SQLite);
}

QString Config::settingsError() const
{
    const QString engineText = value(QStringLiteral("CONFIG"), QStringLiteral("ENGINE"));
    if (!engineNamed(engineText))
        return QStringLiteral("El archivo de configuración %1 dice ENGINE=%2 en [CONFIG]: el motor debe ser SQLITE o "
                              "POSTGRESQL.")
            .arg(QDir::toNativeSeparators(m_path), engineText);
    return {};
}

bool Config::mayCreateDatabase() const
{
    // " .t. " also counts; any other text, or a missing key, forbids creating the database.
    return value(QStringLiteral("CONFIG"), QStringLiteral("CREAR")).trimmed().toUpper() == QLatin1String(".T.");
}

ConnectionSettings Config::connectionSettings() const
{
    const QString cfg = QStringLiteral("CONFIG");
    ConnectionSettings s;
    s.engine = engine();
    s.database = value(cfg, QStringLiteral("BD"));
    s.user = value(cfg, QStringLiteral("ID"));
    s.password = value(cfg, QStringLiteral("PWD"));
    s.trusted = value(cfg, QStringLiteral("AUTOWIN")).trimmed().toUpper() == QLatin1String(".T.");
    const QString server = value(cfg, QStringLiteral("SERVER")).trimmed();
    if (s.engine == Engine::SQLite) {
        // SERVER is the folder of the database files (beside config.ini when empty); BD the file.
        const QDir base = QFileInfo(m_path).absoluteDir();
        // A relative SERVER is resolved against the folder of config.ini; an absolute one is used
        // as written.
        const QDir folder(server.isEmpty() ? base.path() : base.absoluteFilePath(server));
        QString file = s.database.trimmed();
        // A bare file name gets ".db": BD=datos gives datos.db, while BD=datos.sqlite stays as
        // written. An empty BD leaves sqliteFile empty.
        if (!file.isEmpty() && QFileInfo(file).suffix().isEmpty())
            file += QStringLiteral(".db");
        s.sqliteFolder = folder.absolutePath();
        s.sqliteFile = file.isEmpty() ? QString() : folder.absoluteFilePath(file);
    } else {
        // "host", "host:port" or the "host,port" of SQL Server habits; an IPv6 address is written bare
        // ("::1", its colons are not a port), "[::1]:port" or "::1,port".
        QString host = server;
        // Example: "::1" has two colons and no '[', so its colons are never searched for a port.
        const bool bareIpv6 = host.count(QLatin1Char(':')) > 1 && !host.startsWith(QLatin1Char('['));
        const qsizetype sep =
            std::max(host.lastIndexOf(QLatin1Char(',')), bareIpv6 ? qsizetype(-1) : host.lastIndexOf(QLatin1Char(':')));
        // A separator at position 0 is ignored. Text after the separator that is not a whole
        // number leaves the host whole and the port at its default 5432.
        if (sep > 0) {
            bool ok = false;
            const int port = host.mid(sep + 1).trimmed().toInt(&ok);
            if (ok) {
                s.port = port;
                host = host.left(sep).trimmed();
            }
        }
        // "[::1]:5433" keeps "[::1]" above and loses its brackets here. "[::1]" alone fails the
        // port parse on "1]" and ends as "::1".
        if (host.startsWith(QLatin1Char('[')) && host.endsWith(QLatin1Char(']')))
            host = host.mid(1, host.size() - 2);
        s.host = host;
    }
    return s;
}

} // namespace capa
