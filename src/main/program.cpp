// The program: readies the database config.ini names (creating or updating it when it can), then runs
// the start-up chain: company selection, the login when no user was given, and the main window.

#include "app/AppContext.h"
#include "app/AppData.h"
#include "app/ScreenPicture.h"
#include "app/ScreenRegistry.h"
#include "app/StartupNavigator.h"
#include "data/Backend.h"
#include "data/Config.h"
#include "data/DbSession.h"
#include "data/ProcedureRegistry.h"
#include "database/Database.h"
#include "framework/MessageErrorReporter.h"
#include "framework/MessageService.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QLibraryInfo>
#include <QLocale>
#include <QScopeGuard>
#include <QTextStream>
#include <QTimer>
#include <QTranslator>

#include <memory>
#include <optional>
#include <thread>

using namespace capa;

namespace {

struct Options {
    QString user;
    QString configPath;
    // Screen pictures: one screen to `pictureFile`, or every registered screen into `pictureFolder`.
    QString pictureClass;
    QString pictureFile;
    QString pictureFolder;
    qlonglong pictureCompany = 0;
};

bool wantsPictures(int argc, char *argv[])
{
    for (int i = 1; i < argc; ++i)
        if (QByteArray(argv[i]).startsWith("--screenshot"))
            return true;
    return false;
}

// Bad input ends the start with one message; nothing has been written by then.
struct StartError {
    QString message;
};

Options parseOptions(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Administración de la capacitación"));
    parser.addPositionalArgument(QStringLiteral("usuario"), QStringLiteral("Usuario; con él no se pide contraseña."));
    const QCommandLineOption config(QStringLiteral("config"), QStringLiteral("Archivo config.ini a usar."),
                                    QStringLiteral("ARCHIVO"));
    const QCommandLineOption quit(QStringLiteral("quit-after-init"),
                                  QStringLiteral("Muestra la primera ventana y termina."));
    const QCommandLineOption screenshot(QStringLiteral("screenshot"),
                                        QStringLiteral("Guarda la imagen de la pantalla CLASE (sin mostrarla)."),
                                        QStringLiteral("CLASE"));
    const QCommandLineOption screenshotAll(QStringLiteral("screenshot-all"),
                                           QStringLiteral("Guarda la imagen de cada pantalla en la carpeta."),
                                           QStringLiteral("CARPETA"));
    const QCommandLineOption company(QStringLiteral("empresa"), QStringLiteral("Empresa de las imágenes."),
                                     QStringLiteral("N"));
    const QCommandLineOption out(QStringLiteral("out"), QStringLiteral("Archivo PNG de la imagen."),
                                 QStringLiteral("ARCHIVO"));
    parser.addOptions({config, quit, screenshot, screenshotAll, company, out});
    if (!parser.parse(arguments))
        throw StartError{parser.errorText()};
    if (parser.positionalArguments().size() > 1)
        throw StartError{QStringLiteral("Sólo se admite un usuario en la línea de órdenes.")};

    Options o;
    o.user = parser.positionalArguments().value(0).trimmed();
    o.configPath =
        parser.isSet(config) ? parser.value(config) : QDir::current().filePath(QString::fromLatin1(Config::fileName));
    o.configPath = QFileInfo(o.configPath).absoluteFilePath();
    o.pictureClass = parser.value(screenshot).trimmed();
    o.pictureFolder = parser.value(screenshotAll).trimmed();
    o.pictureFile = parser.value(out).trimmed();
    const bool pictures = !o.pictureClass.isEmpty() || !o.pictureFolder.isEmpty();
    if (!pictures && (parser.isSet(company) || parser.isSet(out)))
        throw StartError{
            QStringLiteral("Las opciones --empresa y --out sólo se usan con --screenshot o --screenshot-all.")};
    if (pictures) {
        bool ok = false;
        o.pictureCompany = parser.value(company).trimmed().toLongLong(&ok);
        if (!ok || o.pictureCompany <= 0)
            throw StartError{QStringLiteral("Indique la empresa de las imágenes con --empresa N.")};
        if (!o.pictureClass.isEmpty() && o.pictureFile.isEmpty())
            throw StartError{QStringLiteral("Indique el archivo de la imagen con --out ARCHIVO.png.")};
    }
    return o;
}

Config loadConfig(const QString &path)
{
    const Config config = Config::load(path);
    if (!config.exists())
        throw StartError{
            QStringLiteral("No se encontró el archivo de configuración %1.").arg(QDir::toNativeSeparators(path))};
    if (!config.error().isEmpty())
        throw StartError{config.error()};
    if (const QString problem = config.settingsError(); !problem.isEmpty())
        throw StartError{problem};
    return config;
}

void createFreshDatabase(const ConnectionSettings &settings, const ProcedureRegistry &registry)
{
    QString error;
    if (!database::createDatabase(settings, database::SeedKind::Fresh, registry, &error))
        throw StartError{QStringLiteral("No se pudo crear la base de datos: %1").arg(error)};
}

// A SQLite file that does not exist yet (when `configure` wrote the configuration for it), or an empty
// database, is created ready to use; an existing one gets the migrations it lacks. A database that
// cannot be opened is left to the chain: the login says why and offers the database choice, where the
// user can put it right.
void prepareDatabase(const Config &config, const ProcedureRegistry &registry, ConnectionReuse &reuse)
{
    const ConnectionSettings settings = config.connectionSettings();
    const QString chosen = settings.database.trimmed();
    if (chosen.isEmpty() || chosen.compare(QLatin1String("master"), Qt::CaseInsensitive) == 0)
        return; // not chosen yet: the login opens the database choice
    if (settings.engine == Engine::SQLite && !QFileInfo::exists(settings.sqliteFile)) {
        if (!config.mayCreateDatabase())
            return;
        createFreshDatabase(settings, registry);
    }

    try {
        auto session = std::make_unique<DbSession>(settings, &registry);
        session->open();
        const int version = database::schemaVersion(*session);
        if (version > database::latestSchemaVersion())
            throw StartError{QStringLiteral("La base de datos es de una versión más reciente del programa. "
                                            "Instale la versión actual del programa.")};
        if (version == 0 && session->tables().isEmpty()) {
            session.reset();
            createFreshDatabase(settings, registry);
        } else {
            database::migrate(*session);
            reuse.keep(*session);
        }
    } catch (const DbError &) {
    }
}

// Without a display to answer them, messages are printed; an error among them fails the run.
int reportRecorded(const RecordingMessageService &messages)
{
    QTextStream err(stderr);
    bool failed = false;
    for (const MessageService::Message &m : messages.messages) {
        failed = failed || m.kind == MessageService::Kind::Stop;
        err << (m.title.isEmpty() ? QStringLiteral("Mensaje") : m.title) << ": " << m.text << '\n';
    }
    return failed ? 1 : 0;
}

// Saves the pictures the options ask for; the screens' messages are printed. Exit code 0 when every
// picture was written.
int savePictures(const Options &options, const Backend &backend, MessageService &messages)
{
    const QString user =
        options.user.isEmpty()
            ? Config::load(options.configPath).value(QStringLiteral("VARIABLES"), QStringLiteral("Usuario")).trimmed()
            : options.user;
    ScreenPictureSession session(backend, options.pictureCompany, user, messages);
    QList<QPair<QString, QString>> pictures; // class, file
    if (!options.pictureClass.isEmpty())
        pictures.append({options.pictureClass, options.pictureFile});
    if (!options.pictureFolder.isEmpty())
        for (const QString &name : screenClassNames())
            pictures.append({name, QDir(options.pictureFolder).filePath(name + QStringLiteral(".png"))});
    QTextStream out(stdout);
    int failures = 0;
    for (const auto &[name, file] : pictures) {
        QString error;
        if (session.save(name, file, &error)) {
            out << QDir::toNativeSeparators(file) << '\n';
        } else {
            messages.stop(error, QStringLiteral("Calvento"));
            ++failures;
        }
    }
    return failures > 0 ? 1 : 0;
}

} // namespace

int main(int argc, char *argv[])
{
    // Pictures are drawn without a display.
    const bool pictures = wantsPictures(argc, argv);
    if (pictures && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The system's fonts are looked up on another processor while the database is checked: most of the
    // time the first window takes to appear, and nothing before it needs a font. The fonts are thread-safe.
    std::thread fontLookUp([] { QFontDatabase::families(); });
    const auto fontsLookedUp = [&fontLookUp] {
        if (fontLookUp.joinable())
            fontLookUp.join();
    };
    const auto waitOnEveryWayOut = qScopeGuard(fontsLookedUp);
    QApplication::setApplicationName(QStringLiteral("ORVECapa"));
    // Standard buttons in Spanish ("Sí", "No", "Cancelar").
    QTranslator qtTranslator;
    if (qtTranslator.load(QLocale(QLocale::Spanish, QLocale::Mexico), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTranslator);

    // Known before the options are parsed, so that a parse error is printed rather than shown.
    std::unique_ptr<MessageService> messages;
    RecordingMessageService *recorded = nullptr;
    const bool headless = pictures || app.arguments().contains(QStringLiteral("--quit-after-init")) ||
                          qEnvironmentVariable("CALVENTO_QUIT_AFTER_INIT") == QLatin1String("1");
    if (headless) {
        auto recording = std::make_unique<RecordingMessageService>();
        recorded = recording.get();
        messages = std::move(recording);
    } else {
        messages = std::make_unique<MessageBoxService>();
    }
    const auto fail = [&](const QString &text) {
        fontsLookedUp();
        messages->stop(text, QStringLiteral("Calvento"));
        if (recorded)
            reportRecorded(*recorded);
        return 1;
    };

    ProcedureRegistry registry;
    database::registerProcedures(registry);
    // The schema check's connection serves the login, so that the start connects once less.
    std::optional<ConnectionReuse> startConnections(std::in_place);
    Options options;
    try {
        options = parseOptions(app.arguments());
        prepareDatabase(loadConfig(options.configPath), registry, *startConnections);
    } catch (const StartError &e) {
        return fail(e.message);
    }
    fontsLookedUp();

    MessageErrorReporter errors(*messages);
    if (!options.pictureClass.isEmpty() || !options.pictureFolder.isEmpty()) {
        // What the screens said is printed; the outcome is whether every picture was written.
        const int code = savePictures(options, Backend{options.configPath, &registry, &errors}, *messages);
        reportRecorded(*recorded);
        return code;
    }
    AppData appData = makeApplicationData(options.user);
    AppContext context{appData, Backend{options.configPath, &registry, &errors}, *messages, nullptr,
                       QCoreApplication::applicationDirPath()};
    StartupNavigator chain(context);
    // The windows of the chain hand over to one another, so the chain says when the last has gone.
    QApplication::setQuitOnLastWindowClosed(false);
    QObject::connect(&chain, &StartupNavigator::finished, &app, &QCoreApplication::quit, Qt::QueuedConnection);
    // The check closes whatever the chain showed first, a modal database choice included.
    const auto endCheck = [&chain] {
        chain.closeAll();
        QCoreApplication::quit();
    };
    if (headless)
        QTimer::singleShot(0, &app, endCheck);
    chain.start();
    startConnections.reset();
    int code = 0;
    if (!chain.openWindows().isEmpty()) {
        if (headless)
            QTimer::singleShot(0, &app, endCheck);
        code = app.exec();
    }
    return recorded ? std::max(code, reportRecorded(*recorded)) : code;
}
