/*
 * Sets up and fills the scheduled-course lookup. The constructor declares, through setUp, the nine
 * list columns and the named results, each tied to a column index. CargaDatos reads the
 * "CapaCatalogoBusquedaProgramaciones" query, projects it to the same nine columns and converts
 * every value by its column's kind. When the dialog closes, done copies four of the results into
 * public fields that the caller reads.
 */
#include "programme/TBusProgramaciones.h"

#include "data/MDLOPERACION.h"
#include "data/ShownDate.h"
#include "framework/ScreenContext.h"

#include <QDate>

#include <utility>

namespace capa {

namespace {

// Turns a UTF-8 literal into a QString, so accented titles such as "Programación" survive.
QString s(const char *text)
{
    return QString::fromUtf8(text);
}

// Dates as the users write them; a course never rescheduled has no rescheduling date to show.
QString shownDate(const QVariant &value)
{
    const QDate date = value.toDate();
    // A year of 1900 or earlier is shown as blank. This covers an invalid QDate, whose year() is
    // 0, and a 1900-01-01 placeholder.
    return date.year() <= 1900 ? QString() : capa::shownDate(date);
}

} // namespace

TBusProgramaciones::TBusProgramaciones(ScreenContext &context, QWidget *parent) : TLookupDialog(context, parent)
{
    // The first list gives the titles in the order CargaDatos projects them. In the second list
    // each result names a column by its index in that order: vClave 0, vCurso 1, nIdCurso 4,
    // NombreCurso 5 and vReprogramado 6.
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
    // With no operations module there is nothing to query, and the list stays empty.
    if (!context().oOperacion)
        return {};
    // Tens of thousands of rows on a large company: each value is put right where it was read.
    enum class Kind { Number, Text, Date };
    // This must follow the column order of setUp, because project returns values in the order of
    // `names`, and index i of each row is converted by columns[i].
    static const std::pair<const char *, Kind> columns[] = {
        {"programacion", Kind::Number}, {"curso", Kind::Text},     {"inicia", Kind::Date},
        {"termina", Kind::Date},        {"idcurso", Kind::Number}, {"nombrecurso", Kind::Text},
        {"reprogramado", Kind::Number}, {"fecha", Kind::Date},     {"motivo", Kind::Text}};
    QStringList names;
    for (const auto &column : columns)
        names.append(QString::fromLatin1(column.first));
    QList<Row> rows =
        context().oOperacion->consultaArray(QStringLiteral("CapaCatalogoBusquedaProgramaciones")).project(names);
    for (Row &row : rows) {
        for (qsizetype i = 0; i < row.size(); ++i) {
            QVariant &value = row[i];
            switch (columns[i].second) {
            case Kind::Number:
                // A null or non-numeric value becomes 0.
                value = value.toLongLong();
                break;
            case Kind::Text:
                value = value.toString().trimmed();
                break;
            case Kind::Date:
                value = shownDate(value);
                break;
            }
        }
    }
    return rows;
}

void TBusProgramaciones::done(int result)
{
    // The base has set the declared results by now, whichever way the dialog closed.
    vCurso = value(QStringLiteral("vCurso"));
    nIdCurso = value(QStringLiteral("nIdCurso"));
    NombreCurso = value(QStringLiteral("NombreCurso"));
    // An empty or non-numeric value ends as 0, which is the "not rescheduled" value callers test.
    vReprogramado = value(QStringLiteral("vReprogramado")).trimmed().toLongLong();
    TLookupDialog::done(result);
}

} // namespace capa
