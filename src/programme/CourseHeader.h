#pragma once

#include "data/CourseHeader.h"

#include <QGroupBox>

#include <optional>

class QLabel;
class QWidget;

namespace capa {

class TForm;
class clsConexion;
struct ScreenContext;

// The scheduled course that enrollment, attendance and grades work on: the programme and course
// labels, the course's key, name, duration, cost, place, dates and slots (the second slot only when
// there is one), the red "REPROGRAMADO" mark, and the enrolled workers against the capacity.
//
// Before any choice the programme label reads "Programación". A course is chosen either by the opener
// (startOn, without the rescheduling lock) or with "Buscar Programaciones" (choose), which shows the
// scheduled-course lookup and marks a rescheduled course; the screen then disables its writing buttons
// while rescheduled() holds (together with its own permissions) and loads the details with load.
class CourseHeader : public QGroupBox {
    Q_OBJECT
public:
    explicit CourseHeader(QWidget *parent = nullptr);

    static QString noChoice() { return QStringLiteral("Programación"); }

    // A course is chosen: the programme label holds something other than its first text. Empty (what
    // "Salir" leaves) counts as no choice too.
    bool chosen() const;
    QString programacion() const; // the id, trimmed
    QString curso() const;        // the course label as shown
    QString idCurso() const;      // from the lookup, else from the loaded details; trimmed
    bool rescheduled() const { return m_rescheduled; }

    // Opened on a course: shows it and its name; no rescheduling mark.
    void startOn(const QString &idProgramacion, const QString &courseName);
    // "Buscar Programaciones": the lookup, modally over `screen` with its hand-over; its choice fills the
    // programme and course labels and the mark. False when nothing was chosen (labels then empty).
    bool choose(TForm &screen, ScreenContext &context);

    // Reads the course's details into the labels; false when the company has no such course (the
    // labels then keep what they showed). Run it again after enrolling to refresh the count.
    bool load(clsConexion &connection, const QString &companyCode);
    const std::optional<CourseHeaderData> &details() const { return m_details; }
    // The detail labels emptied (the programme and course labels stay).
    void clearDetails();
    // The text of a detail label by its object name ("lblClave", "lblFechaI"…), for screens that
    // put a header value into a message.
    QString shown(const char *label) const;

private:
    void setRescheduled(bool rescheduled);
    void setSecondSlotVisible(bool visible);

    QLabel *lblProgramacion;
    QLabel *lblCurso;
    QLabel *lblReprogramado;
    QLabel *lblClave;
    QLabel *lblNombre;
    QLabel *lblDuracion;
    QLabel *lblCosto;
    QLabel *lblLugar;
    QLabel *lblFechaI;
    QLabel *lblFechaF;
    QLabel *lblHoraI1;
    QLabel *lblHoraF1;
    QLabel *lblHorario2;
    QLabel *lblHoraI2;
    QLabel *lblA2;
    QLabel *lblHoraF2;
    QLabel *lblInscritos;
    QString m_idCurso;
    bool m_rescheduled = false;
    std::optional<CourseHeaderData> m_details;
};

} // namespace capa
