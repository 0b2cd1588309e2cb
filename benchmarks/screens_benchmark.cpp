// The list screens of the programme, enrollment, attendance, grades and the catalogues opened on the
// large company (`calvento-cli create --grande`): each screen made, handed over and initialised as its
// opener does, which runs its procedures and fills its lists; the median of RUNS openings. Then the
// peak memory of a process that opened every one of them once. On SQLite, and on PostgreSQL when the
// tests' server is named (CALVENTO_TEST_PG, CALVENTO_TEST_PG_USER, CALVENTO_TEST_PG_PASSWORD).
//
//   screens_benchmark [RUNS] [--pantalla NOMBRE]    (default 5 runs; makes the large database on each engine)
//   screens_benchmark [RUNS] [--pantalla NOMBRE] --config CONFIG   (on a database already made, e.g. by
//                                          `calvento-cli --config CONFIG create --grande`)
//   screens_benchmark 1 --demo               (the demo database instead: checks the benchmark still works)
//   screens_benchmark --memoria CONFIG       (opens each screen once on CONFIG's database, prints its peak RSS)

#include "BenchmarkSupport.h"
#include "catalogs/Lookups.h"
#include "catalogs/TCNO.h"
#include "catalogs/TCatalogoAreas.h"
#include "catalogs/TCurso.h"
#include "catalogs/TCursoEmpleado.h"
#include "catalogs/TCursoPuestos.h"
#include "catalogs/TEVALUACION.h"
#include "catalogs/TInstitucion.h"
#include "catalogs/TInstructores.h"
#include "catalogs/TLugar.h"
#include "catalogs/TPuestoCurso.h"
#include "catalogs/TTemario.h"
#include "catalogs/TTemarioInterno.h"
#include "catalogs/TTipoCurso.h"
#include "data/CompanyCode.h"
#include "data/MDLOPERACION.h"
#include "data/TAdoDataSource.h"
#include "data/clsConexion.h"
#include "data/clsUsuario.h"
#include "database/Database.h"
#include "framework/MessageService.h"
#include "framework/ScreenContext.h"
#include "framework/TArrayBrowse.h"
#include "framework/TForm.h"
#include "programme/TANUALDETALLEDIARIO.h"
#include "programme/TAsistencia.h"
#include "programme/TBusProgramaciones.h"
#include "programme/TCONSULTAMENSUAL.h"
#include "programme/TCalificacion.h"
#include "programme/TENTRENAMIENTO.h"
#include "programme/TEVALUAR.h"
#include "programme/TInscripcion.h"
#include "programme/TPLANANUAL.h"
#include "programme/TPROGRAMACIONESAUT.h"
#include "programme/TPROGRAMACIONMULTIPLE.h"
#include "programme/TProgramaCurso.h"
#include "programme/TProgramacion.h"
#include "programme/TREGISTRODESARROLLO.h"
#include "programme/TREPROGRAMAR.h"
#include "programme/TTrabajadoresInscritos.h"
#include "support/TestDatabase.h"

#include <QApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTextStream>

#include <algorithm>
#include <cstdio>
#include <functional>

using namespace capa;
using namespace Qt::Literals::StringLiterals;

namespace {

constexpr qlonglong company = 1;

// The application's side of one open company: the data source, the operations service, the user and
// the connection the screens are handed, with their messages recorded (a list screen shows none).
struct OpenCompany {
    explicit OpenCompany(const QString &configPath)
        : backend{configPath, &procedures, &errors}, dataSource(backend), connection(backend), usuario(backend)
    {
        database::registerProcedures(procedures);
        dataSource.Connect();
        service = std::make_unique<MDLOPERACION>(&dataSource, companyCode(company));
        context.emplace(ScreenContext{messages, backend, &dataSource, service.get(), {}, {}});
        usuario.SetUsuario(u"admin"_s);
        usuario.CNX = &connection;
        // A course of the current month, 20 enrolled, for the screens opened on one course.
        if (DbSession *s = connection.Valida())
            course = s->scalar(u"SELECT min(idProgramacion) FROM capa_programacion WHERE empresa = ? AND "
                               u"finicial >= ?"_s,
                               {company, QDate::currentDate().addDays(1 - QDate::currentDate().day())})
                         .toString()
                         .rightJustified(10);
    }

    void handOver(TForm &screen)
    {
        screen.CNX = &connection;
        screen.Empresa = companyCode(company);
        screen.NombreEmpresa = u"EMPRESA GRANDE"_s;
        screen.objUsuario = &usuario;
    }

    ProcedureRegistry procedures;
    RecordingErrorReporter errors;
    Backend backend;
    TAdoDataSource dataSource;
    clsConexion connection;
    clsUsuario usuario;
    std::unique_ptr<MDLOPERACION> service;
    RecordingMessageService messages;
    std::optional<ScreenContext> context;
    QString course;
};

struct Screen {
    const char *name;
    std::function<std::unique_ptr<TForm>(OpenCompany &)> make;
};

template <typename T>
Screen screen(const char *name)
{
    return {name, [](OpenCompany &c) { return std::make_unique<T>(*c.context); }};
}

// A screen the scheduling screen opens on one course.
template <typename T>
Screen onCourse(const char *name)
{
    return {name, [](OpenCompany &c) {
                auto s = std::make_unique<T>(*c.context);
                s->IniciarConProgramacion = c.course;
                s->IniciarNombreCurso = u"CURSO"_s;
                return s;
            }};
}

const QList<Screen> &screens()
{
    static const QList<Screen> all{
        screen<TProgramacion>("TProgramacion"),
        screen<TProgramaCurso>("TProgramaCurso"),
        screen<TBusProgramaciones>("TBusProgramaciones"),
        onCourse<TInscripcion>("TInscripcion"),
        onCourse<TAsistencia>("TAsistencia"),
        screen<TCalificacion>("TCalificacion"),
        screen<TTrabajadoresInscritos>("TTrabajadoresInscritos"),
        screen<TPLANANUAL>("TPLANANUAL"),
        screen<TCONSULTAMENSUAL>("TCONSULTAMENSUAL"),
        screen<TANUALDETALLEDIARIO>("TANUALDETALLEDIARIO"),
        screen<TREPROGRAMAR>("TREPROGRAMAR"),
        screen<TPROGRAMACIONESAUT>("TPROGRAMACIONESAUT"),
        screen<TPROGRAMACIONMULTIPLE>("TPROGRAMACIONMULTIPLE"),
        screen<TEVALUAR>("TEVALUAR"),
        screen<TENTRENAMIENTO>("TENTRENAMIENTO"),
        screen<TREGISTRODESARROLLO>("TREGISTRODESARROLLO"),
        screen<TCurso>("TCurso"),
        screen<TInstructores>("TInstructores"),
        screen<TLugar>("TLugar"),
        screen<TTipoCurso>("TTipoCurso"),
        screen<TTemario>("TTemario"),
        screen<TTemarioInterno>("TTemarioInterno"),
        screen<TInstitucion>("TInstitucion"),
        screen<TPuestoCurso>("TPuestoCurso"),
        screen<TCursoPuestos>("TCursoPuestos"),
        screen<TCursoEmpleado>("TCursoEmpleado"),
        screen<TCNO>("TCNO"),
        screen<TCatalogoAreas>("TCatalogoAreas"),
        screen<TEVALUACION>("TEVALUACION"),
        screen<TBusCurso>("TBusCurso"),
        screen<TBusEmpleados>("TBusEmpleados"),
    };
    return all;
}

// Opens `s` as its opener does and answers the rows its lists hold.
int open(OpenCompany &company, const Screen &s, std::unique_ptr<TForm> *kept = nullptr)
{
    std::unique_ptr<TForm> form = s.make(company);
    company.handOver(*form);
    form->initialize();
    QCoreApplication::processEvents();
    int rows = 0;
    for (const TArrayBrowse *list : form->findChildren<TArrayBrowse *>())
        rows += list->rowCount();
    if (kept)
        *kept = std::move(form);
    return rows;
}

long peakKilobytes()
{
    QFile status(u"/proc/self/status"_s);
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}

// The child process: every screen opened once and kept open, then the peak resident size.
int memoryRun(const QString &config)
{
    OpenCompany company(config);
    std::vector<std::unique_ptr<TForm>> open_;
    for (const Screen &s : screens()) {
        open_.emplace_back();
        open(company, s, &open_.back());
    }
    std::printf("%ld\n", peakKilobytes());
    return 0;
}

// The table of one engine's screens, opened on the database `config` names.
void measure(const QString &engineName, const QString &config, int runs, const QString &only, QTextStream &out)
{
    OpenCompany opened(config);
    out << u"%1 %2 %3 %4\n"_s.arg(u"Pantalla"_s, -24)
               .arg(u"Motor"_s, -11)
               .arg(u"Filas"_s, 7)
               .arg(u"ms (mediana)"_s, 14);
    QElapsedTimer timer;
    for (const Screen &s : screens()) {
        if (!only.isEmpty() && only != QLatin1String(s.name))
            continue;
        QList<double> times;
        int rows = 0;
        open(opened, s); // the first opening warms the engine's caches
        for (int run = 0; run < runs; ++run) {
            std::unique_ptr<TForm> form; // closed after the clock stops: opening is what is timed
            timer.start();
            rows = open(opened, s, &form);
            times << timer.nsecsElapsed() / 1e6;
        }
        const double ms = bench::median(times);
        out << u"%1 %2 %3 %4%5\n"_s.arg(QString::fromLatin1(s.name), -24)
                   .arg(engineName, -11)
                   .arg(rows, 7)
                   .arg(ms, 14, 'f', 1)
                   .arg(ms > 150 ? u"  > 150 ms"_s : QString());
        out.flush();
    }
    if (!only.isEmpty())
        return;
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {u"--memoria"_s, config});
    child.waitForFinished(600000);
    const long kb = QString::fromLatin1(child.readAllStandardOutput()).trimmed().toLong();
    out << engineName << ": memoria máxima con todas las pantallas abiertas: " << kb / 1024 << " MB" << Qt::endl;
}

QString option(QStringList &args, const QString &name)
{
    const qsizetype at = args.indexOf(name);
    if (at < 0)
        return {};
    const QString value = args.value(at + 1);
    args.remove(at, std::min<qsizetype>(2, args.size() - at));
    return value;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QStringList args = app.arguments();
    if (args.value(1) == u"--memoria"_s)
        return memoryRun(args.value(2));
    const QString only = option(args, u"--pantalla"_s);
    const QString config = option(args, u"--config"_s);
    const bool demo = args.removeAll(u"--demo"_s) > 0;
    const int runs = std::max(1, args.value(1, u"5"_s).toInt());

    QTextStream out(stdout);
    if (!config.isEmpty()) {
        measure(u"config"_s, config, runs, only, out);
        return 0;
    }
    for (const Engine engine : test::testEngines()) {
        const QString name = test::engineName(engine);
        QElapsedTimer timer;
        timer.start();
        test::TestDatabase db(engine, demo ? database::SeedKind::DemoWithTraining : database::SeedKind::Large);
        out << name << (demo ? ": base de demostración creada en " : ": empresa grande creada en ")
            << timer.elapsed() / 1000.0 << " s" << Qt::endl;
        measure(name, db.configPath(), runs, only, out);
    }
    return 0;
}
