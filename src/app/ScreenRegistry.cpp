/*
 * Maps screen class names to factories that build each screen from a screen context and a parent
 * widget. The table is built once, on the first call to screenRegistry. makeScreen and
 * screenClassNames both walk the table in order. Most entries come from the entry template, which
 * uses the screen's (context, parent) constructor. TBusqueda, TFiltroContancia and
 * TConfiguraMailCapa have factories of their own because they need a preset query, another
 * constructor argument or a different source. A factory may return null, and makeScreen passes
 * that null on just as it does for an unknown name.
 */
#include "app/ScreenRegistry.h"

#include "catalogs/Lookups.h"
#include "catalogs/TCNO.h"
#include "catalogs/TCatalogoAreas.h"
#include "catalogs/TCatalogos.h"
#include "catalogs/TComplementoCurso.h"
#include "catalogs/TCurso.h"
#include "catalogs/TCursoEmpleado.h"
#include "catalogs/TCursoPuestos.h"
#include "catalogs/TEVALUACION.h"
#include "catalogs/TFiltroG.h"
#include "catalogs/TInstitucion.h"
#include "catalogs/TInstructores.h"
#include "catalogs/TLugar.h"
#include "catalogs/TPuestoCurso.h"
#include "catalogs/TTemario.h"
#include "catalogs/TTemarioInterno.h"
#include "catalogs/TTipoCurso.h"
#include "catalogs/TUnidadMedida.h"
#include "framework/ScreenContext.h"
#include "programme/TANUALDETALLEDIARIO.h"
#include "programme/TAsistencia.h"
#include "programme/TBusProgramaciones.h"
#include "programme/TCONSULTAMENSUAL.h"
#include "programme/TCalificacion.h"
#include "programme/TENTRENAMIENTO.h"
#include "programme/TEVALUAR.h"
#include "programme/TFiltroProg.h"
#include "programme/TInscripcion.h"
#include "programme/TPLANANUAL.h"
#include "programme/TPROGRAMACIONESAUT.h"
#include "programme/TPROGRAMACIONMULTIPLE.h"
#include "programme/TProgramaCurso.h"
#include "programme/TProgramacion.h"
#include "programme/TREGISTRODESARROLLO.h"
#include "programme/TREPROGRAMAR.h"
#include "programme/TTrabajadoresInscritos.h"
#include "reportsui/DiplomaFilterForm.h"
#include "reportsui/TConfiguraMailCapa.h"
#include "reportsui/TFiltroDC3.h"
#include "reportsui/TFiltroDC3porEmpleado.h"
#include "reportsui/TFiltroReporteGeneral.h"
#include "reportsui/TFiltroReportes.h"
#include "reportsui/TFirmas.h"
#include "reportsui/TPiePagina.h"
#include "reportsui/TReportes.h"

namespace capa {

namespace {

// The lambda captures nothing, so each factory depends only on the template argument. The name
// string is stored beside it as the lookup key and is never checked against the type.
template <typename Screen>
ScreenEntry entry(const char *className)
{
    // The names are plain ASCII literals, so Latin-1 conversion keeps them unchanged.
    return {QString::fromLatin1(className), [](ScreenContext &context, QWidget *parent) -> std::unique_ptr<TForm> {
                return std::make_unique<Screen>(context, parent);
            }};
}

// The generic lookup as the course screen opens it for course types.
std::unique_ptr<TForm> courseTypeLookup(ScreenContext &context, QWidget *parent)
{
    // A TBusqueda opened by name from the registry always lists course types. catalogLookup in
    // ScreenServices builds its own TBusqueda instead, so it can set the caller's query.
    auto lookup = std::make_unique<TBusqueda>(context, parent);
    lookup->Query = QStringLiteral("capaListadoTipoCurso");
    return lookup;
}

// The mail settings work on the application's data source rather than on a screen context.
std::unique_ptr<TForm> mailSettings(ScreenContext &context, QWidget *parent)
{
    // With no data source the mail settings have nothing to work on, so the caller gets null, the
    // same answer as for an unknown name.
    if (!context.oAdo)
        return nullptr;
    return std::make_unique<TConfiguraMailCapa>(*context.oAdo, context.messages, parent);
}

} // namespace

const QList<ScreenEntry> &screenRegistry()
{
    // A function-local static is initialised once, thread-safely, on first use, and the returned
    // reference stays valid for the rest of the program. Order matters only for makeScreen, where
    // the first case-insensitive match wins, so a later name differing only in case would never be
    // reached.
    static const QList<ScreenEntry> screens{
        entry<TCatalogos>("TCatalogos"),
        entry<TCurso>("TCurso"),
        entry<TComplementoCurso>("TComplementoCurso"),
        entry<TInstructores>("TInstructores"),
        entry<TInstitucion>("TInstitucion"),
        entry<TCatalogoAreas>("TCatalogoAreas"),
        entry<TTemario>("TTemario"),
        entry<TTemarioInterno>("TTemarioInterno"),
        entry<TTipoCurso>("TTipoCurso"),
        entry<TEVALUACION>("TEVALUACION"),
        entry<TUnidadMedida>("TUnidadMedida"),
        entry<TLugar>("TLugar"),
        entry<TCursoPuestos>("TCursoPuestos"),
        entry<TPuestoCurso>("TPuestoCurso"),
        entry<TCursoEmpleado>("TCursoEmpleado"),
        entry<TCNO>("TCNO"),
        entry<TFiltroG>("TFiltroG"),
        entry<TFiltroProg>("TFiltroProg"),
        entry<TProgramaCurso>("TProgramaCurso"),
        entry<TProgramacion>("TProgramacion"),
        entry<TPROGRAMACIONESAUT>("TPROGRAMACIONESAUT"),
        entry<TREPROGRAMAR>("TREPROGRAMAR"),
        entry<TInscripcion>("TInscripcion"),
        entry<TTrabajadoresInscritos>("TTrabajadoresInscritos"),
        entry<TAsistencia>("TAsistencia"),
        entry<TCalificacion>("TCalificacion"),
        entry<TEVALUAR>("TEVALUAR"),
        entry<TBusProgramaciones>("TBusProgramaciones"),
        entry<TPLANANUAL>("TPLANANUAL"),
        entry<TANUALDETALLEDIARIO>("TANUALDETALLEDIARIO"),
        entry<TCONSULTAMENSUAL>("TCONSULTAMENSUAL"),
        entry<TPROGRAMACIONMULTIPLE>("TPROGRAMACIONMULTIPLE"),
        entry<TENTRENAMIENTO>("TENTRENAMIENTO"),
        entry<TREGISTRODESARROLLO>("TREGISTRODESARROLLO"),
        {QStringLiteral("TBusqueda"), courseTypeLookup},
        entry<TBusquedaFija>("TBusquedaFija"),
        entry<TBusCurso>("TBusCurso"),
        entry<TBusEmpleados>("TBusEmpleados"),
        entry<TBusCentroCostos>("TBusCentroCostos"),
        entry<TBusActividad>("TBusActividad"),
        entry<TBusInstructores>("TBusInstructores"),
        entry<TBusInstituciones>("TBusInstituciones"),
        entry<TBusCatalogoTemarioInterno>("TBusCatalogoTemarioInterno"),
        entry<TFiltroReporteGeneral>("TFiltroReporteGeneral"),
        entry<TFiltroDC3>("TFiltroDC3"),
        entry<TFiltroDC3porEmpleado>("TFiltroDC3porEmpleado"),
        {QStringLiteral("TFiltroContancia"),
         [](ScreenContext &context, QWidget *parent) -> std::unique_ptr<TForm> {
             // The fixed mode text is a second constructor argument that the entry template cannot
             // pass, hence a hand-written factory.
             return std::make_unique<TFiltroContancia>(context, QStringLiteral("Normal"), parent);
         }},
        entry<TFiltroDiploma3Firmas>("TFiltroDiploma3Firmas"),
        entry<TFiltroDiplomaFormato4>("TFiltroDiplomaFormato4"),
        entry<TFiltroReportes>("TFiltroReportes"),
        entry<TReportes>("TReportes"),
        entry<TFirmas>("TFirmas"),
        entry<TPiePagina>("TPiePagina"),
        {QStringLiteral("TConfiguraMailCapa"), mailSettings},
    };
    return screens;
}

QStringList screenClassNames()
{
    // The names come out in table order, which is the order of the list above.
    QStringList names;
    for (const ScreenEntry &e : screenRegistry())
        names.append(e.className);
    return names;
}

std::unique_ptr<TForm> makeScreen(const QString &className, ScreenContext &context, QWidget *parent)
{
    // This is a linear scan on every call. The requested name is trimmed, but the stored ones are
    // not, so " tcurso " finds TCurso.
    for (const ScreenEntry &e : screenRegistry())
        if (e.className.compare(className.trimmed(), Qt::CaseInsensitive) == 0)
            return e.make(context, parent);
    // Callers must check for null: an unknown name and a factory that declined both end here with
    // nothing made.
    return nullptr;
}

} // namespace capa
