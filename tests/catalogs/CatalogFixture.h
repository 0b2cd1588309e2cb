#pragma once

#include "data/CompanyCode.h"
#include "data/MDLOPERACION.h"
#include "data/TAdoDataSource.h"
#include "data/clsConexion.h"
#include "data/clsUsuario.h"
#include "framework/MessageService.h"
#include "framework/ScreenContext.h"
#include "framework/TForm.h"
#include "support/TestDatabase.h"

#include <QApplication>
#include <QHash>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>

namespace capa::test {

// Catalog screens over a throw-away demo database, entered into company 1 by `user`, with the
// messages they show recorded. "ana" is a user made by withOptions() holding just the options given.
struct CatalogFixture {
    explicit CatalogFixture(Engine engine, const QString &user = QStringLiteral("admin"))
        : db(engine), session(db.session()), dataSource(db.backend()), connection(db.backend()), usuario(db.backend())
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
        T *w = screen->findChild<T *>(QString::fromLatin1(name));
        if (!w)
            qFatal("no control %s", name);
        return w;
    }
    static void press(QWidget *screen, const char *button) { control(screen, button)->click(); }

    // Runs `act` on the modal window `open` brings up, from inside its event loop.
    static void whileModal(const std::function<void()> &open, const std::function<void(QWidget *)> &act)
    {
        QTimer poll;
        poll.setInterval(10);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (QWidget *modal = QApplication::activeModalWidget()) {
                poll.stop();
                act(modal);
            }
        });
        poll.start();
        open();
        poll.stop();
    }

    qlonglong count(const QString &sql, const QVariantList &params = {})
    {
        return session->scalar(sql, params, 0).toLongLong();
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
};

} // namespace capa::test
