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

// The controls of a delivery, named as the screens and their tests know them: `dtpFechaI`, `dtpFechaF`,
// `dtpHoraI1`, `dtpHoraF1`, `chkHorario2`, `grpHorario2` holding `dtpHoraI2` and `dtpHoraF2`.
struct DeliveryFields {
    TDateInput *start, *end;
    TTimeInput *start1, *end1, *start2, *end2;
    QCheckBox *second;
    QGroupBox *secondSlot;
};

// Adds the two required dates and the one or two daily slots of a scheduled course or a training to
// `grid`, three rows from `row` on (which it leaves after them).
DeliveryFields addDeliveryFields(QWidget *panel, QGridLayout *grid, int &row, const DeliveryCaptions &captions);

} // namespace capa
