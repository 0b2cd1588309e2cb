/*
 * Creates the date and time inputs of a delivery, lays them into the caller's grid and hands back
 * pointers to them. The rows are the two dates, then slot 1 with the check box beside it, then a
 * flat group box holding slot 2 across four columns. Each row's captions come from
 * DeliveryCaptions; the fixed "a" goes between a slot's start and end. `row` is advanced by three,
 * so the caller continues below the last row.
 */
#include "programme/DeliveryFields.h"

#include "framework/CatalogWidgets.h"
#include "framework/MaskedInputs.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>

namespace capa {

using namespace widgets;
using namespace Qt::Literals::StringLiterals;

DeliveryFields addDeliveryFields(QWidget *panel, QGridLayout *grid, int &row, const DeliveryCaptions &captions)
{
    DeliveryFields f{};
    f.dtpFechaI = named(new TDateInput(u"Fecha Inicial"_s, panel), "dtpFechaI");
    f.dtpFechaF = named(new TDateInput(u"Fecha Final"_s, panel), "dtpFechaF");
    // Only the dates are marked required; the time inputs are not.
    for (TDateInput *d : {f.dtpFechaI, f.dtpFechaF})
        d->setRequired(true);
    grid->addWidget(caption(panel, captions.start, f.dtpFechaI), row, 0);
    grid->addWidget(f.dtpFechaI, row, 1);
    // Right-aligned so the end date's caption sits against its input in column 3.
    grid->addWidget(caption(panel, captions.end, f.dtpFechaF), row, 2, Qt::AlignRight);
    grid->addWidget(f.dtpFechaF, row, 3);
    ++row;

    f.dtpHoraI1 = named(new TTimeInput(u"Hora Inicial del Horario 1"_s, panel), "dtpHoraI1");
    f.dtpHoraF1 = named(new TTimeInput(u"Hora Final del Horario 1"_s, panel), "dtpHoraF1");
    f.chkHorario2 = named(new QCheckBox(captions.secondCheck, panel), "chkHorario2");
    grid->addWidget(caption(panel, captions.firstSlot, f.dtpHoraI1), row, 0);
    grid->addWidget(f.dtpHoraI1, row, 1);
    grid->addWidget(caption(panel, u"a"_s, f.dtpHoraF1), row, 2, Qt::AlignRight);
    grid->addWidget(f.dtpHoraF1, row, 3);
    grid->addWidget(f.chkHorario2, row, 4, 1, 2);
    ++row;

    f.grpHorario2 = named(new QGroupBox(panel), "grpHorario2");
    f.grpHorario2->setFlat(true);
    // Slot 2's inputs and captions are children of grpHorario2, so hiding the group hides all of
    // them at once.
    f.dtpHoraI2 = named(new TTimeInput(u"Hora Inicial del Horario 2"_s, f.grpHorario2), "dtpHoraI2");
    f.dtpHoraF2 = named(new TTimeInput(u"Hora Final del Horario 2"_s, f.grpHorario2), "dtpHoraF2");
    auto *slot2 = new QHBoxLayout(f.grpHorario2);
    // Zero margins keep slot 2 lined up with the grid's rows; the stretch keeps its controls at
    // the left.
    slot2->setContentsMargins(0, 0, 0, 0);
    slot2->addWidget(caption(f.grpHorario2, captions.secondSlot, f.dtpHoraI2));
    slot2->addWidget(f.dtpHoraI2);
    slot2->addWidget(caption(f.grpHorario2, u"a"_s, f.dtpHoraF2));
    slot2->addWidget(f.dtpHoraF2);
    slot2->addStretch();
    grid->addWidget(f.grpHorario2, row, 0, 1, 4);
    ++row;
    return f;
}

} // namespace capa
