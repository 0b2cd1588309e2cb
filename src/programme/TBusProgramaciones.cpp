#include "programme/TBusProgramaciones.h"

#include "data/MDLOPERACION.h"
#include "data/ShownDate.h"
#include "framework/ScreenContext.h"

#include <QDate>

namespace capa {

namespace {

QString s(const char *text)
{
    return QString::fromUtf8(text);
}

// Dates as the users write them; a course never rescheduled has no rescheduling date to show.
QString shownDate(const QVariant &value)
{
    const QDate date = value.toDate();
    return date.year() <= 1900 ? QString() : capa::shownDate(date);
}

} // namespace

TBusProgramaciones::TBusProgramaciones(ScreenContext &context, QWidget *parent) : TLookupDialog(context, parent)
{
    setUp(s("TBusProgramaciones"), s("Programaciones"), s("CATALOGO DE PROGRAMACIONES"),
          {{s("Programación"), s("9999999999")},
           {s("Curso")},
           {s("Inicia")},
           {s("Final")},
           {s("Id Curso"), {}, true},
           {s("Nombre Curso")},
           {s("Reprogramado"), s("99999999")},
           {s("Fecha")},
           {s("Motivo")}},
          {{s("vClave"), 0, s("9999999999")},
           {s("vCurso"), 1},
           {s("nIdCurso"), 4},
           {s("NombreCurso"), 5},
           {s("vReprogramado"), 6, {}, s("0")}});
}

QList<Row> TBusProgramaciones::CargaDatos()
{
    if (!context().oOperacion)
        return {};
    const ResultSet result = context().oOperacion->consultaArray(QStringLiteral("CapaCatalogoBusquedaProgramaciones"));
    QList<Row> rows;
    rows.reserve(result.size());
    for (const RowView &r : result.records())
        rows.append({r.integer(QStringLiteral("programacion")), r.trimmed(QStringLiteral("curso")),
                     shownDate(r.value(QStringLiteral("inicia"))), shownDate(r.value(QStringLiteral("termina"))),
                     r.integer(QStringLiteral("idcurso")), r.trimmed(QStringLiteral("nombrecurso")),
                     r.integer(QStringLiteral("reprogramado")), shownDate(r.value(QStringLiteral("fecha"))),
                     r.trimmed(QStringLiteral("motivo"))});
    return rows;
}

void TBusProgramaciones::done(int result)
{
    // The base has set the declared results by now, whichever way the dialog closed.
    vCurso = value(QStringLiteral("vCurso"));
    nIdCurso = value(QStringLiteral("nIdCurso"));
    NombreCurso = value(QStringLiteral("NombreCurso"));
    vReprogramado = value(QStringLiteral("vReprogramado")).trimmed().toLongLong();
    TLookupDialog::done(result);
}

} // namespace capa
