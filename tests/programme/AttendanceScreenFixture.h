#pragma once

#include "catalogs/CatalogFixture.h"
#include "framework/TLookupDialog.h"
#include "support/AttendanceFixture.h"

#include <QDateTime>
#include <QRegularExpression>

namespace capa::test {

// Chooses scheduled course `id` in the lookup "Buscar Programaciones" of `screen` brings up; with
// id 0 leaves it with "Salir".
inline void chooseCourse(QWidget *screen, qlonglong id)
{
    runWhileModal([&] { pressButton(screen, "btnBuscarProgramaciones"); },
                  [&](QWidget *modal) {
                      auto *lookup = qobject_cast<TLookupDialog *>(modal);
                      const int row = lookup ? rowOf(lookup->browse(), 0, QString::number(id)) : -1;
                      if (id == 0 || row < 0) {
                          pressButton(modal, "btnSalir");
                          return;
                      }
                      lookup->browse()->setCurrentRow(row);
                      pressButton(modal, "btnAceptar");
                  });
}

// The attendance audit entries, each as its twelve values joined by '|', the date and time apart.
struct AuditEntry {
    QString values; // empresa|movimiento|folio|accion|detalle|referencia|usuario|equipo|observaciones|sistema
    QDateTime fecha;
    QString hora;
};

inline QList<AuditEntry> attendanceAudit(DbSession &s)
{
    QList<AuditEntry> entries;
    const ResultSet r = s.query(QStringLiteral("SELECT empresa, fecha, hora, movimiento, folio, accion, detalle, "
                                               "referencia, usuario, equipo, observaciones, sistema FROM bitacora "
                                               "WHERE accion = 'Modificacion Asistencia'"));
    for (const RowView row : r.records()) {
        QStringList values;
        for (const char *column : {"empresa", "movimiento", "folio", "accion", "detalle", "referencia", "usuario",
                                   "equipo", "observaciones", "sistema"})
            values << row.text(QString::fromLatin1(column));
        entries.append(
            {values.join(u'|'), row.value(QStringLiteral("fecha")).toDateTime(), row.text(QStringLiteral("hora"))});
    }
    return entries;
}

// The values of column `column` of every row of the list, trimmed.
inline QStringList columnValues(const TArrayBrowse *list, int column)
{
    QStringList out;
    for (int row = 0; row < list->rowCount(); ++row)
        out << list->value(row, column).toString().trimmed();
    return out;
}

} // namespace capa::test
