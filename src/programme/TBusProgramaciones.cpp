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
    // Tens of thousands of rows on a large company: the values are put right where they were read.
    QList<Row> rows = context()
                          .oOperacion->consultaArray(QStringLiteral("CapaCatalogoBusquedaProgramaciones"))
                          .project({QStringLiteral("programacion"), QStringLiteral("curso"), QStringLiteral("inicia"),
                                    QStringLiteral("termina"), QStringLiteral("idcurso"), QStringLiteral("nombrecurso"),
                                    QStringLiteral("reprogramado"), QStringLiteral("fecha"), QStringLiteral("motivo")});
    for (Row &row : rows) {
        for (int column : {0, 4, 6})
            row[column] = row.at(column).toLongLong();
        for (int column : {1, 5, 8})
            row[column] = row.at(column).toString().trimmed();
        for (int column : {2, 3, 7})
            row[column] = shownDate(row.at(column));
    }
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
