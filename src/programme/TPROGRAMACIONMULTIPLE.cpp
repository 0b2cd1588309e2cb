/*
 * Builds a dialog that copies one scheduled course onto a list of dates the user chooses. The
 * source is picked through the TBusProgramaciones lookup and shown as its id, course key and name.
 * Dates come from the picker into arreglo, which keeps each date both as the shown text and as a
 * hidden yyyyMMdd key, and arrayFechas is redrawn from arreglo after every change. Generating
 * first checks the source and the date list, then asks before copying onto a date the course
 * already has, and finally passes the whole list to scheduleOnDates.
 */
#include "programme/TPROGRAMACIONMULTIPLE.h"

#include "data/AnnualPlan.h"
#include "framework/CatalogWidgets.h"
#include "framework/MessageService.h"
#include "framework/ScreenContext.h"
#include "framework/TArrayBrowse.h"
#include "programme/TBusProgramaciones.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace capa {

using namespace Qt::Literals::StringLiterals;
using namespace widgets;

namespace {

// Turns the hidden yyyyMMdd key into the dd/MM/yyyy text used in the list and in messages. A
// string that does not parse gives an invalid QDate, and its text comes out empty.
QString shownDay(const QString &yyyymmdd)
{
    return QDate::fromString(yyyymmdd, u"yyyyMMdd"_s).toString(u"dd/MM/yyyy"_s);
}

} // namespace

TPROGRAMACIONMULTIPLE::TPROGRAMACIONMULTIPLE(ScreenContext &context, QWidget *parent)
    : TForm(context.messages, parent), m_context(context)
{
    CreateForm();
}

void TPROGRAMACIONMULTIPLE::CreateForm()
{
    setObjectName(u"TPROGRAMACIONMULTIPLE"_s);
    setWindowTitle(u"Programacion Múltiple"_s);
    // Keeps only the title and close button, so the dialog cannot be minimised or maximised.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    txtProgramacion = readOnly(named(new QLineEdit(this), "txtProgramacion"));
    btnBuscar = lookupButton(this, "btnBuscar", u"la programación a replicar"_s);
    lblCurso = valueLabel(this, "lblCurso", 320);
    dtpFecha = named(new QDateEdit(QDate::currentDate(), this), "dtpFecha");
    dtpFecha->setCalendarPopup(true);
    dtpFecha->setDisplayFormat(u"dd/MM/yyyy"_s);
    btnAgregar = actionButton(this, "btnAgregar", u"&Agregar Fecha"_s);
    btnEliminar = actionButton(this, "btnEliminar", u"&Eliminar Fecha"_s);
    // The second column is the hidden yyyyMMdd key that listedDates reads. The first column is
    // what the user sees.
    arrayFechas = choiceList(this, "arrayFechas", {{u"Fecha"_s, {}, false, 120}, {u"YYYYMMDD"_s, {}, true}}, 180);
    btnGenerar = actionButton(this, "btnGenerar", u"&Generar Programaciones"_s);
    btnSalir = actionButton(this, "btnSalir", u"&Salir"_s);

    auto *source = new QGridLayout;
    source->addWidget(caption(this, u"&Programación:"_s, txtProgramacion), 0, 0);
    source->addWidget(txtProgramacion, 0, 1);
    source->addWidget(btnBuscar, 0, 2);
    source->addWidget(lblCurso, 1, 1, 1, 2);
    source->addWidget(caption(this, u"&Fecha:"_s, dtpFecha), 2, 0);
    source->addWidget(dtpFecha, 2, 1);
    auto *dateButtons = new QVBoxLayout;
    dateButtons->addWidget(btnAgregar);
    dateButtons->addWidget(btnEliminar);
    dateButtons->addStretch();
    auto *list = new QHBoxLayout;
    list->addWidget(arrayFechas, 1);
    list->addLayout(dateButtons);
    auto *footer = new QHBoxLayout;
    footer->addWidget(btnGenerar);
    footer->addStretch();
    footer->addWidget(btnSalir);
    auto *main = new QVBoxLayout(this);
    main->addLayout(source);
    main->addLayout(list, 1);
    main->addLayout(footer);

    connect(btnBuscar, &QToolButton::clicked, this, &TPROGRAMACIONMULTIPLE::btnBuscarClick);
    connect(btnAgregar, &QPushButton::clicked, this, &TPROGRAMACIONMULTIPLE::btnAgregarClick);
    connect(btnEliminar, &QPushButton::clicked, this, &TPROGRAMACIONMULTIPLE::btnEliminarClick);
    connect(btnGenerar, &QPushButton::clicked, this, &TPROGRAMACIONMULTIPLE::btnGenerarClick);
    // Salir only closes the dialog. Whether anything was generated is shown by the messages from
    // btnGenerarClick.
    connect(btnSalir, &QPushButton::clicked, this, &QWidget::close);
    resize(560, 440);
}

void TPROGRAMACIONMULTIPLE::eligeProgramacion(const QString &idProgramacion, const QString &clave,
                                              const QString &nombre)
{
    // Id and label are trimmed. A blank id also clears the course label, so the label never names
    // a course when there is no source.
    txtProgramacion->setText(idProgramacion.trimmed());
    lblCurso->setText(idProgramacion.trimmed().isEmpty() ? QString() : clave.trimmed() + u" - "_s + nombre.trimmed());
}

void TPROGRAMACIONMULTIPLE::btnBuscarClick()
{
    // The lookup runs modally, and its v-fields are read only after it closes.
    TBusProgramaciones lookup(m_context, this);
    openModal(lookup);
    // "Salir" leaves the choice as it was.
    if (!lookup.vClave.trimmed().isEmpty())
        eligeProgramacion(lookup.vClave, lookup.vCurso, lookup.NombreCurso);
}

QStringList TPROGRAMACIONMULTIPLE::listedDates() const
{
    QStringList dates;
    // Reads column 1, the yyyyMMdd key, so duplicate checks and the data calls compare keys rather
    // than display text.
    for (const QVariantList &row : arreglo)
        dates << row.value(1).toString();
    return dates;
}

void TPROGRAMACIONMULTIPLE::btnAgregarClick()
{
    // Takes the key form of the picked day, which is what arreglo and the duplicate check compare
    // against.
    const QString date = dtpFecha->date().toString(u"yyyyMMdd"_s);
    // The same date twice would make the same copy twice on one press.
    if (listedDates().contains(date)) {
        messages().stop(u"La fecha %1 ya está en la lista."_s.arg(shownDay(date)));
        return;
    }
    arreglo.append({shownDay(date), date});
    arrayFechas->setArray(arreglo);
    // Selects the row just appended, which is always the last one.
    arrayFechas->setCurrentRow(static_cast<int>(arreglo.size()) - 1);
}

void TPROGRAMACIONMULTIPLE::btnEliminarClick()
{
    const int row = arrayFechas->currentRow();
    // Returns without effect when nothing is selected or the selection is outside arreglo.
    if (row < 0 || row >= arreglo.size())
        return;
    arreglo.removeAt(row);
    arrayFechas->setArray(arreglo);
    // Keeps the selection at the same position, or on the new last row. With three rows and row 2
    // removed, qMin(2, 1) selects row 1. Removing the only row gives qMin(0, -1) = -1, which
    // leaves nothing selected.
    arrayFechas->setCurrentRow(qMin(row, static_cast<int>(arreglo.size()) - 1));
}

void TPROGRAMACIONMULTIPLE::btnGenerarClick()
{
    const QString source = txtProgramacion->text().trimmed();
    if (source.isEmpty()) {
        messages().stop(u"Debe indicar una programacion a replicar"_s);
        return;
    }
    const QStringList dates = listedDates();
    // An empty result means the list is usable. Any other text is shown as it stands and nothing
    // is written.
    if (const QString problem = multipleScheduleProblem(dates); !problem.isEmpty()) {
        messages().stop(problem);
        return;
    }
    clsConexion *connection = connectionTo(m_context.backend);
    // A second press on the same list, or a date the course already has, would give the same course
    // twice on one day: only on purpose.
    const QStringList taken = datesAlreadyScheduled(*connection, Empresa, source, dates);
    if (!taken.isEmpty()) {
        QStringList shown;
        for (const QString &date : taken)
            shown << shownDay(date);
        if (!messages().noYes(u"El curso de la programación %1 ya está programado en: %2.\n"
                              u"¿Desea crear otra programación en esas fechas?"_s.arg(source, shown.join(u", "_s))))
            return;
    }
    // Runs only after the checks above and any confirmation. The kind of the result decides the
    // message shown.
    const MultipleSchedule result = scheduleOnDates(*connection, Empresa, source, dates);
    switch (result.kind) {
    case MultipleSchedule::Created:
        messages().information(u"Programaciones realizadas"_s);
        break;
    case MultipleSchedule::Refused:
        messages().stop(result.reason);
        break;
    case MultipleSchedule::Failed: // reported by the data layer
        break;
    }
}

} // namespace capa
