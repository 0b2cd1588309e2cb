/*
 * Builds the header's labels in a five-row grid and keeps them in step with the chosen scheduled
 * course. The programme label doubles as the choice state: chosen() and programacion() read it
 * back, so startOn and choose only set the programme and course labels, the course id and the
 * rescheduled mark. load then fills the detail labels from scheduledCourseHeader and keeps that
 * data in m_details. choose empties the details, so load has to follow it before they show again;
 * clearDetails undoes what load showed.
 */
#include "programme/CourseHeader.h"

#include "data/ShownDate.h"
#include "framework/CatalogWidgets.h"
#include "framework/TForm.h"
#include "programme/TBusProgramaciones.h"

#include <QGridLayout>
#include <QLabel>
#include <QLocale>

namespace capa {

using widgets::valueLabel;

namespace {

// Decodes the literal as UTF-8, so accented captions such as "Duración" come out right.
QString s(const char *text)
{
    return QString::fromUtf8(text);
}

// The C locale gives a '.' decimal point and no group separators on any system, with two decimals:
// 7.5 becomes "7.50".
QString shownNumber(double value)
{
    return QLocale::c().toString(value, 'f', 2);
}

} // namespace

CourseHeader::CourseHeader(QWidget *parent) : QGroupBox(parent)
{
    setObjectName(QStringLiteral("grpCurso"));
    lblProgramacion = valueLabel(this, "lblProgramacion");
    // chosen() compares against this text, so a fresh header counts as having no choice.
    lblProgramacion->setText(noChoice());
    lblCurso = valueLabel(this, "lblCurso");
    lblCurso->setText(s("Curso"));
    lblReprogramado = valueLabel(this, "lblReprogramado");
    lblReprogramado->setText(s("REPROGRAMADO"));
    lblReprogramado->setStyleSheet(QStringLiteral("QLabel { color: white; background: rgb(255, 0, 0); "
                                                  "font-weight: bold; padding: 2px 6px; }"));
    // Hidden until setRescheduled(true).
    lblReprogramado->hide();
    lblClave = valueLabel(this, "lblClave");
    lblNombre = valueLabel(this, "lblNombre");
    lblDuracion = valueLabel(this, "lblDuracion");
    lblCosto = valueLabel(this, "lblCosto");
    lblLugar = valueLabel(this, "lblLugar");
    lblFechaI = valueLabel(this, "lblFechaI");
    lblFechaF = valueLabel(this, "lblFechaF");
    lblHoraI1 = valueLabel(this, "lblHoraI1");
    lblHoraF1 = valueLabel(this, "lblHoraF1");
    // These two are plain captions rather than value labels, but they are kept as members so
    // setSecondSlotVisible can hide them together with slot 2's times.
    lblHorario2 = new QLabel(s("Segundo horario:"), this);
    lblHoraI2 = valueLabel(this, "lblHoraI2");
    lblA2 = new QLabel(s("a"), this);
    lblHoraF2 = valueLabel(this, "lblHoraF2");
    lblInscritos = valueLabel(this, "lblInscritos");

    QFont bold = lblProgramacion->font();
    bold.setBold(true);
    lblProgramacion->setFont(bold);
    lblCurso->setFont(bold);

    // Columns 0 to 8; only columns 3 and 8 stretch, so extra width goes to the course and name
    // values and to the column of the rescheduled mark.
    auto *grid = new QGridLayout(this);
    int row = 0;
    grid->addWidget(new QLabel(s("Programación:"), this), row, 0);
    grid->addWidget(lblProgramacion, row, 1);
    grid->addWidget(new QLabel(s("Curso:"), this), row, 2);
    grid->addWidget(lblCurso, row, 3, 1, 5);
    grid->addWidget(lblReprogramado, row, 8);
    ++row;
    grid->addWidget(new QLabel(s("Clave:"), this), row, 0);
    grid->addWidget(lblClave, row, 1);
    grid->addWidget(new QLabel(s("Nombre:"), this), row, 2);
    grid->addWidget(lblNombre, row, 3, 1, 6);
    ++row;
    grid->addWidget(new QLabel(s("Duración (hrs):"), this), row, 0);
    grid->addWidget(lblDuracion, row, 1);
    grid->addWidget(new QLabel(s("Costo por trabajador:"), this), row, 2);
    grid->addWidget(lblCosto, row, 3);
    grid->addWidget(new QLabel(s("Lugar:"), this), row, 4);
    grid->addWidget(lblLugar, row, 5, 1, 4);
    ++row;
    grid->addWidget(new QLabel(s("Inicia:"), this), row, 0);
    grid->addWidget(lblFechaI, row, 1);
    grid->addWidget(new QLabel(s("Termina:"), this), row, 2);
    grid->addWidget(lblFechaF, row, 3);
    grid->addWidget(new QLabel(s("Horario:"), this), row, 4);
    grid->addWidget(lblHoraI1, row, 5);
    grid->addWidget(new QLabel(s("a"), this), row, 6);
    grid->addWidget(lblHoraF1, row, 7);
    ++row;
    grid->addWidget(lblInscritos, row, 0, 1, 4);
    grid->addWidget(lblHorario2, row, 4);
    grid->addWidget(lblHoraI2, row, 5);
    grid->addWidget(lblA2, row, 6);
    grid->addWidget(lblHoraF2, row, 7);
    grid->setColumnStretch(3, 1);
    grid->setColumnStretch(8, 1);
    // Slot 2 starts hidden; only load shows it, and only when the details have a second slot.
    setSecondSlotVisible(false);
}

bool CourseHeader::chosen() const
{
    // Trimmed first, so a label holding only spaces also counts as no choice.
    const QString text = lblProgramacion->text().trimmed();
    return !text.isEmpty() && text != noChoice();
}

QString CourseHeader::programacion() const
{
    // load passes this on, so with no choice it asks scheduledCourseHeader for an empty id.
    return chosen() ? lblProgramacion->text().trimmed() : QString();
}

QString CourseHeader::curso() const
{
    return lblCurso->text();
}

QString CourseHeader::idCurso() const
{
    // The lookup's id takes precedence; once startOn has cleared it, the id comes from the details
    // last loaded, or is empty if none were.
    if (!m_idCurso.trimmed().isEmpty())
        return m_idCurso.trimmed();
    return m_details ? QString::number(m_details->idCurso) : QString();
}

void CourseHeader::startOn(const QString &idProgramacion, const QString &courseName)
{
    lblProgramacion->setText(idProgramacion);
    lblCurso->setText(courseName);
    // Clearing the lookup's id makes idCurso fall back to the loaded details.
    m_idCurso.clear();
    setRescheduled(false);
}

bool CourseHeader::choose(TForm &screen, ScreenContext &context)
{
    TBusProgramaciones lookup(context, &screen);
    // openModal returns once the lookup closes; its fields are read only after that, and an empty
    // vClave leaves the header with no choice.
    screen.openModal(lookup);
    lblProgramacion->setText(lookup.vClave);
    lblCurso->setText(lookup.vCurso);
    m_idCurso = lookup.nIdCurso;
    // Any vReprogramado above zero shows the mark: 1 shows it, 0 hides it.
    setRescheduled(lookup.vReprogramado > 0);
    // The previous course's details are dropped so they never stand next to the new choice.
    clearDetails();
    return chosen();
}

bool CourseHeader::load(clsConexion &connection, const QString &companyCode)
{
    std::optional<CourseHeaderData> details = scheduledCourseHeader(connection, companyCode, programacion());
    // On failure both m_details and the labels keep what they held.
    if (!details)
        return false;
    m_details = std::move(details);
    const CourseHeaderData &d = *m_details;
    lblClave->setText(d.clave);
    lblNombre->setText(d.nombre);
    lblDuracion->setText(shownNumber(d.horas));
    lblCosto->setText(shownNumber(d.costoPersona));
    lblLugar->setText(d.lugar);
    lblFechaI->setText(shownDate(d.inicio));
    lblFechaF->setText(shownDate(d.fin));
    lblHoraI1->setText(d.horaIni1);
    lblHoraF1->setText(d.horaFin1);
    // Slot 2's times are emptied as well as hidden when there is no second slot, so a previous
    // course's times do not linger.
    lblHoraI2->setText(d.hasSecondSlot() ? d.horaIni2 : QString());
    lblHoraF2->setText(d.hasSecondSlot() ? d.horaFin2 : QString());
    setSecondSlotVisible(d.hasSecondSlot());
    // Enrollment is not refused past the capacity; the header only makes it plain.
    QString count = s("Inscritos %1 / Cupo %2").arg(d.inscritos).arg(d.capacidad);
    // When overCapacity() holds, the count gains the "(cupo excedido)" note and turns bold red;
    // otherwise the empty style sheet removes a red left by an earlier load.
    if (d.overCapacity())
        count += s("  (cupo excedido)");
    lblInscritos->setText(count);
    lblInscritos->setStyleSheet(
        d.overCapacity() ? QStringLiteral("QLabel { color: rgb(200, 0, 0); font-weight: bold; }") : QString());
    return true;
}

void CourseHeader::clearDetails()
{
    m_details.reset();
    // The programme and course labels and the rescheduled mark are left untouched.
    for (QLabel *label : {lblClave, lblNombre, lblDuracion, lblCosto, lblLugar, lblFechaI, lblFechaF, lblHoraI1,
                          lblHoraF1, lblHoraI2, lblHoraF2, lblInscritos})
        label->clear();
    lblInscritos->setStyleSheet(QString());
    setSecondSlotVisible(false);
}

QString CourseHeader::shown(const char *label) const
{
    // findChild searches children by the object names given in the constructor; an unknown name
    // yields an empty string.
    const auto *found = findChild<QLabel *>(QString::fromLatin1(label));
    return found ? found->text() : QString();
}

void CourseHeader::setRescheduled(bool rescheduled)
{
    m_rescheduled = rescheduled;
    // The flag and the visible mark always change together here.
    lblReprogramado->setVisible(rescheduled);
}

void CourseHeader::setSecondSlotVisible(bool visible)
{
    for (QLabel *label : {lblHorario2, lblHoraI2, lblA2, lblHoraF2})
        label->setVisible(visible);
}

} // namespace capa
