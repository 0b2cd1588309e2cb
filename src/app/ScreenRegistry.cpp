#include "app/ScreenRegistry.h"

#include "catalogs/Lookups.h"
#include "catalogs/TCatalogos.h"
#include "catalogs/TComplementoCurso.h"
#include "catalogs/TCurso.h"

namespace capa {

namespace {

template <typename Screen>
ScreenEntry entry(const char *className)
{
    return {QString::fromLatin1(className), [](ScreenContext &context, QWidget *parent) -> std::unique_ptr<TForm> {
                return std::make_unique<Screen>(context, parent);
            }};
}

// The generic lookup as the course screen opens it for course types.
std::unique_ptr<TForm> courseTypeLookup(ScreenContext &context, QWidget *parent)
{
    auto lookup = std::make_unique<TBusqueda>(context, parent);
    lookup->Query = QStringLiteral("capaListadoTipoCurso");
    return lookup;
}

} // namespace

const QList<ScreenEntry> &screenRegistry()
{
    static const QList<ScreenEntry> screens{
        entry<TCatalogos>("TCatalogos"),
        entry<TCurso>("TCurso"),
        entry<TComplementoCurso>("TComplementoCurso"),
        {QStringLiteral("TBusqueda"), courseTypeLookup},
        entry<TBusquedaFija>("TBusquedaFija"),
        entry<TBusCurso>("TBusCurso"),
        entry<TBusEmpleados>("TBusEmpleados"),
        entry<TBusCentroCostos>("TBusCentroCostos"),
        entry<TBusActividad>("TBusActividad"),
        entry<TBusInstructores>("TBusInstructores"),
        entry<TBusInstituciones>("TBusInstituciones"),
        entry<TBusCatalogoTemarioInterno>("TBusCatalogoTemarioInterno"),
    };
    return screens;
}

QStringList screenClassNames()
{
    QStringList names;
    for (const ScreenEntry &e : screenRegistry())
        names.append(e.className);
    return names;
}

std::unique_ptr<TForm> makeScreen(const QString &className, ScreenContext &context, QWidget *parent)
{
    for (const ScreenEntry &e : screenRegistry())
        if (e.className.compare(className.trimmed(), Qt::CaseInsensitive) == 0)
            return e.make(context, parent);
    return nullptr;
}

} // namespace capa
