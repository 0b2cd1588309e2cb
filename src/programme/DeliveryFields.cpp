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
    f.start = named(new TDateInput(u"Fecha Inicial"_s, panel), "dtpFechaI");
    f.end = named(new TDateInput(u"Fecha Final"_s, panel), "dtpFechaF");
    for (TDateInput *d : {f.start, f.end})
        d->setRequired(true);
    grid->addWidget(caption(panel, captions.start, f.start), row, 0);
    grid->addWidget(f.start, row, 1);
    grid->addWidget(caption(panel, captions.end, f.end), row, 2, Qt::AlignRight);
    grid->addWidget(f.end, row, 3);
    ++row;

    f.start1 = named(new TTimeInput(u"Hora Inicial del Horario 1"_s, panel), "dtpHoraI1");
    f.end1 = named(new TTimeInput(u"Hora Final del Horario 1"_s, panel), "dtpHoraF1");
    f.second = named(new QCheckBox(captions.secondCheck, panel), "chkHorario2");
    grid->addWidget(caption(panel, captions.firstSlot, f.start1), row, 0);
    grid->addWidget(f.start1, row, 1);
    grid->addWidget(caption(panel, u"a"_s, f.end1), row, 2, Qt::AlignRight);
    grid->addWidget(f.end1, row, 3);
    grid->addWidget(f.second, row, 4, 1, 2);
    ++row;

    f.secondSlot = named(new QGroupBox(panel), "grpHorario2");
    f.secondSlot->setFlat(true);
    f.start2 = named(new TTimeInput(u"Hora Inicial del Horario 2"_s, f.secondSlot), "dtpHoraI2");
    f.end2 = named(new TTimeInput(u"Hora Final del Horario 2"_s, f.secondSlot), "dtpHoraF2");
    auto *slot2 = new QHBoxLayout(f.secondSlot);
    slot2->setContentsMargins(0, 0, 0, 0);
    slot2->addWidget(caption(f.secondSlot, captions.secondSlot, f.start2));
    slot2->addWidget(f.start2);
    slot2->addWidget(caption(f.secondSlot, u"a"_s, f.end2));
    slot2->addWidget(f.end2);
    slot2->addStretch();
    grid->addWidget(f.secondSlot, row, 0, 1, 4);
    ++row;
    return f;
}

} // namespace capa
