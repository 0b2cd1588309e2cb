#pragma once

#include <QStringList>

namespace capa {

// The procedures the operations service already calls whose part of the program is not written yet:
// until then a call to one fails as an unknown procedure. Each leaves this list when its procedure
// is registered (the operations service test fails while a registered procedure is still listed),
// so the list only shrinks. Sorted without regard to case.
inline const QStringList &notYetWritten()
{
    static const QStringList names{
        QStringLiteral("capaAvanceAcumuladoVacio"),
        QStringLiteral("capaCargaProgramacionPorDia"),
        QStringLiteral("CapaCargaTipoCurso"),
        QStringLiteral("capaCostoPorCurso"),
        QStringLiteral("CapaCursosPorTrabajadorComparativo"),
        QStringLiteral("CapaCursosPorTrabajadorRequeridos"),
        QStringLiteral("capaCursosTablaGeneralPatio"),
        QStringLiteral("CapaCursosTomadosPorTrabajador"),
        QStringLiteral("CapaMatrizReportePivotEncabezados"),
        QStringLiteral("CapaObtenAreaTematica"),
        QStringLiteral("capaObtenCursos"),
        QStringLiteral("capaObtenMaximoNivelEstudios"),
        QStringLiteral("capaReporteCursosPorInstructor"),
        QStringLiteral("capaSTPSValidaDuplicados"),
        QStringLiteral("capaSTPSValidaDuplicadosDravoni"),
        QStringLiteral("detalleCursosPorCentroCostos"),
    };
    return names;
}

} // namespace capa
