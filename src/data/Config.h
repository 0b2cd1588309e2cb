#pragma once

#include <QList>
#include <QString>

namespace capa {

enum class Engine { SQLite, PostgreSQL };

// Where and how to connect, as config.ini says.
struct ConnectionSettings {
    Engine engine = Engine::SQLite;
    QString sqliteFolder; // SQLite: the folder of the database files (the SERVER key)
    QString sqliteFile;   // SQLite: the database file
    QString host;         // PostgreSQL
    int port = 5432;
    QString database; // the BD key
    QString user;
    QString password;
    bool trusted = false; // AUTOWIN ".T.": the operating-system account, no password

    bool operator==(const ConnectionSettings &) const = default;
};

// config.ini: sections and keys are matched without regard to case; a missing key reads as the
// default. Writing keeps the other lines and comments and leaves the file readable by its owner only.
class Config {
public:
    static constexpr auto fileName = "config.ini";

    // A missing file loads as empty and answers exists() == false; an unreadable one sets `error`.
    static Config load(const QString &path);

    bool exists() const { return m_exists; }
    QString error() const { return m_error; }
    QString path() const { return m_path; }

    QString value(const QString &section, const QString &key, const QString &defaultValue = {}) const;
    // Whether the text changed: a key already holding the value is left as it is.
    bool setValue(const QString &section, const QString &key, const QString &value);
    bool save(QString *error = nullptr) const;

    // SQLite when ENGINE is empty; any value but SQLITE or POSTGRESQL makes settingsError() speak.
    Engine engine() const;
    ConnectionSettings connectionSettings() const;
    // Why the connection keys cannot be used as written, naming the file and the key; empty when they can.
    QString settingsError() const;
    // CREAR=.T., written by `configure`: the database named here may be created when it does not exist
    // yet. Without it a missing database is an error to show, never a new empty one (a typing mistake in
    // BD must not start an empty program with the default administrator).
    bool mayCreateDatabase() const;

private:
    struct Line {
        QString text;
        QString section; // the section the line belongs to (for key lines)
        QString key;     // empty for section headers, comments and blanks
        QString value;
    };
    qsizetype find(const QString &section, const QString &key) const;

    QString m_path;
    QString m_error;
    bool m_exists = false;
    QList<Line> m_lines;
};

} // namespace capa
