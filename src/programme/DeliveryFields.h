#pragma once

#include <QString>

class QCheckBox;
class QGridLayout;
class QGroupBox;
class QWidget;

namespace capa {

class TDateInput;
class TTimeInput;

// The captions a screen gives the dates and daily slots of a delivery.
struct DeliveryCaptions {
    QString start, end;  // the two dates
    QString firstSlot;   // before slot 1's start ("Horario de")
    QString secondCheck; // the check box that shows slot 2
    QString secondSlot;  // before slot 2's start
};

// The controls of a delivery, under the names the screens and their tests know them by; a screen takes
// them as a base, so its code names them as its own members. `grpHorario2` holds slot 2.
struct DeliveryFields {
    TDateInput *dtpFechaI = nullptr, *dtpFechaF = nullptr;
    TTimeInput *dtpHoraI1 = nullptr, *dtpHoraF1 = nullptr, *dtpHoraI2 = nullptr, *dtpHoraF2 = nullptr;
    QCheckBox *chkHorario2 = nullptr;
    QGroupBox *grpHorario2 = nullptr;
};

// Adds the two required dates and the one or two daily slots of a scheduled course or a training to
// `grid`, three rows from `row` on (which it leaves after them).
DeliveryFields addDeliveryFields(QWidget *panel, QGridLayout *grid, int &row, const DeliveryCaptions &captions);

} // namespace capa
