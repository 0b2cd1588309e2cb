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
    QString host;       // PostgreSQL
    int port = 5432;
    QString database;   // the BD key
    QString user;
    QString password;
    bool trusted = false; // AUTOWIN ".T.": the operating-system account, no password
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
    void setValue(const QString &section, const QString &key, const QString &value);
    bool save(QString *error = nullptr) const;

    Engine engine() const;
    ConnectionSettings connectionSettings() const;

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
