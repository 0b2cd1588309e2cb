#pragma once

#include "data/CompanyCode.h"
#include "data/MDLOPERACION.h"
#include "data/ReportFooterTexts.h"
#include "data/ReportFooters.h"
#include "data/TAdoDataSource.h"
#include "data/clsConexion.h"
#include "data/clsUsuario.h"
#include "framework/MessageService.h"
#include "framework/ScreenContext.h"
#include "framework/TArrayBrowse.h"
#include "framework/TForm.h"
#include "reports/PdfReadBack.h"
#include "reports/ReportGenerator.h"
#include "reportsui/ReportWindows.h"
#include "support/ScreenDriving.h"
#include "support/TestDatabase.h"

#include <QApplication>
#include <QHash>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <initializer_list>

namespace capa::test {

// Catalog screens over a throw-away demo database, entered into company 1 by `user`, with the
// messages they show recorded. "ana" is a user made by withOptions() holding just the options given.
struct CatalogFixture {
    explicit CatalogFixture(Engine engine, const QString &user = QStringLiteral("admin"),
                            database::SeedKind seed = database::SeedKind::Demo)
        : db(engine, seed), session(db.session()), dataSource(db.backend()), connection(db.backend()),
          usuario(db.backend())
    {
        dataSource.Connect();
        service = std::make_unique<MDLOPERACION>(&dataSource, companyCode(company));
        values.insert(QStringLiteral("NombreEmpresa"), companyName);
        values.insert(QStringLiteral("RFCEmpresa"), QStringLiteral("MIN030515924"));
        context.emplace(ScreenContext{messages, db.backend(), &dataSource, service.get(),
                                      [this](const QString &key) { return values.value(key); }, helpFolder.path()});
        usuario.SetUsuario(user);
        usuario.CNX = &connection;
    }

    // Makes "ana", whose one profile of this program grants exactly `options`, and enters as her.
    void withOptions(const QStringList &options)
    {
        session->exec(QStringLiteral("INSERT INTO perfiles (nombre, sistema, empresas) VALUES ('solo', 'CA', '()')"));
        const qlonglong profile = session->lastInsertId(QStringLiteral("perfiles"), QStringLiteral("idperfil"));
        session->exec(QStringLiteral("INSERT INTO perfil_usuarios (usuario, idperfil) VALUES ('ana', ?)"), {profile});
        for (const QString &option : options)
            session->exec(QStringLiteral("INSERT INTO perfil_funcion (idperfil, funcion, opcion) VALUES (?, ?, ?)"),
                          {profile, option.left(1), option});
        usuario.SetUsuario(QStringLiteral("ana"));
    }

    // The columns of a table of a user's options and the buttons they leave enabled.
    static void addOptionColumns()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QStringList>("enabled");
    }

    // The catalogs a course refers to, in `forCompany`: course type TC1, syllabus, internal syllabus TI1.
    struct CourseRefs {
        QString tipo = QStringLiteral("TC1");
        qlonglong temario = 0;
        qlonglong temarioInterno = 0;
        QString area;
    };
    CourseRefs addCourseCatalogs(qlonglong forCompany = 1)
    {
        CourseRefs refs;
        session->exec(QStringLiteral("INSERT INTO capa_tipocurso (empresa, idtipocurso, nombre) VALUES (?, ?, ?)"),
                      {forCompany, refs.tipo, QStringLiteral("Técnico")});
        session->exec(QStringLiteral("INSERT INTO capa_temario (empresa, nombre) VALUES (?, 'Temario base')"),
                      {forCompany});
        refs.temario = session->lastInsertId(QStringLiteral("capa_temario"), QStringLiteral("idtemario"));
        session->exec(QStringLiteral("INSERT INTO capa_temariointerno (empresa, clave, nombre) VALUES (?, 'TI1', "
                                     "'Interno uno')"),
                      {forCompany});
        refs.temarioInterno =
            session->lastInsertId(QStringLiteral("capa_temariointerno"), QStringLiteral("idtemariointerno"));
        refs.area = session->scalar(QStringLiteral("SELECT MIN(iddenominacion) FROM capa_areatematica")).toString();
        return refs;
    }

    template <typename Screen>
    std::unique_ptr<Screen> open()
    {
        auto screen = std::make_unique<Screen>(*context);
        handOver(*screen);
        screen->show();
        return screen;
    }
    void handOver(TForm &screen)
    {
        screen.CNX = &connection;
        screen.Empresa = companyCode(company);
        screen.NombreEmpresa = companyName;
        screen.objUsuario = &usuario;
    }

    template <typename T = QPushButton>
    static T *control(QWidget *screen, const char *name)
    {
        return findControl<T>(screen, name);
    }
    static void press(QWidget *screen, const char *button) { pressButton(screen, button); }

    // What pressing `button` of `from` opened as a modal screen, as it was handed over; closed again.
    struct Opened {
        QString name;
        QString company;
        clsConexion *connection = nullptr;
    };
    static Opened openFrom(QWidget *from, const char *button)
    {
        Opened opened;
        whileModal([&] { press(from, button); },
                   [&](QWidget *screen) {
                       opened.name = screen->objectName();
                       if (auto *form = qobject_cast<TForm *>(screen)) {
                           opened.company = form->Empresa;
                           opened.connection = form->CNX;
                       }
                       screen->close();
                   });
        return opened;
    }

    // Runs `act` on the modal window `open` brings up, from inside its event loop.
    static void whileModal(const std::function<void()> &open, const std::function<void(QWidget *)> &act)
    {
        runWhileModal(open, act);
    }

    qlonglong count(const QString &sql, const QVariantList &params = {})
    {
        return session->scalar(sql, params, 0).toLongLong();
    }

    // The database's companies in order, each with its name as the messages show it.
    QList<std::pair<qlonglong, QString>> companies()
    {
        QList<std::pair<qlonglong, QString>> list;
        const ResultSet rows =
            session->query(QStringLiteral("SELECT empresa, nombre_empresa FROM empresas ORDER BY empresa"));
        for (const Row &row : rows.rows)
            list.append({row.value(0).toLongLong(), row.value(1).toString().trimmed()});
        return list;
    }
    // The confirmation of a save in `company`, named `name`.
    static QString savedIn(qlonglong company, const QString &name)
    {
        return QStringLiteral("Datos guardados para la empresa %1-%2.").arg(company).arg(name);
    }

    // Gives the company's footer row of `report` a text on the left, at the top or at the bottom of
    // the page; the company's rows are seeded first when it has none. False when seeding failed.
    enum class FooterPlace { Top, Bottom };
    bool setFooterText(const QString &report, FooterPlace place, const QString &text)
    {
        if (reportFooterCount(connection, companyCode(company)) < 2 &&
            !seedReportFooters(connection, companyCode(company)))
            return false;
        session->exec(place == FooterPlace::Top
                          ? QStringLiteral("UPDATE capa_piedepagina SET textosup = ?, ladosup = 'I' WHERE empresa = ? "
                                           "AND nombre = ?")
                          : QStringLiteral("UPDATE capa_piedepagina SET texto = ?, lado = 'I' WHERE empresa = ? AND "
                                           "nombre = ?"),
                      {text, company, report});
        return true;
    }

    // What the last print made: the definition named, the variables handed over and the PDF's pages
    // as a reader sees them (none when it failed).
    struct Printout {
        QString definition;
        QList<ReportVariable> variables;
        QStringList pages;
        QString text() const { return pages.join(u'\f'); }
    };
    enum class FooterTexts { None, Company };

    // Makes the screens' prints go to a PDF from the shipped definitions, read back into `printout`.
    void printToPdf(FooterTexts footers = FooterTexts::None)
    {
        context->report = [this, footers](const QString &file, const RowCursor &data,
                                          const QList<ReportVariable> &variables) {
            return printPdf(file, data, variables, footers);
        };
    }
    // One print as the screens' route makes it, for a report run without a screen.
    bool printPdf(const QString &file, const RowCursor &data, const QList<ReportVariable> &variables,
                  FooterTexts footers = FooterTexts::None)
    {
        printout = Printout{file, variables, {}};
        CompanyTextsLookup companyTexts;
        if (footers == FooterTexts::Company)
            companyTexts = [this](const QString &name) {
                return readReportFooterTexts(connection, companyCode(company), name);
            };
        ReportWindows windows(messages);
        ReportGenerator generator(QStringLiteral(CALVENTO_SOURCE_DIR "/FReports"), &windows, &db.errors, companyTexts);
        const QString out = printFolder.filePath(QStringLiteral("reporte"));
        if (!generator.generatePdf(file, {{QStringLiteral("Datos"), &data}}, false, variables, out))
            return false;
        printout.pages = pdfPages(out + QStringLiteral(".PDF"));
        return true;
    }

    const qlonglong company = 1;
    const QString companyName = QStringLiteral("MINERA DEL NORTE");
    TestDatabase db;
    std::unique_ptr<DbSession> session;
    TAdoDataSource dataSource;
    clsConexion connection;
    clsUsuario usuario;
    std::unique_ptr<MDLOPERACION> service;
    RecordingMessageService messages;
    QHash<QString, QVariant> values;
    QTemporaryDir helpFolder;
    std::optional<ScreenContext> context;
    Printout printout;
    QTemporaryDir printFolder;
};

// The line edit `name` of `screen`.
inline QLineEdit *edit(QWidget *screen, const char *name)
{
    return CatalogFixture::control<QLineEdit>(screen, name);
}

// Which of `buttons` are enabled, in the order given.
inline QStringList enabledButtons(QWidget *screen, std::initializer_list<const char *> buttons)
{
    QStringList names;
    for (const char *name : buttons)
        if (CatalogFixture::control(screen, name)->isEnabled())
            names << QString::fromLatin1(name);
    return names;
}

// The first row whose `column` holds `value`, blanks around it aside; -1 when none does.
inline int rowOf(const TArrayBrowse *list, int column, const QString &value)
{
    for (int row = 0; row < list->rowCount(); ++row)
        if (list->value(row, column).toString().trimmed() == value)
            return row;
    return -1;
}

} // namespace capa::test
