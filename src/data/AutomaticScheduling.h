#pragma once

#include "data/ResultSet.h"

#include <QDate>
#include <QString>

#include <functional>

namespace capa {

class clsConexion;

// Automatic scheduling puts, on one date, every course of the company marked automatic on the
// programme and enrolls in each one the company's new hires: the workers who have not left and have
// never been enrolled on any scheduled course.

// The company's automatic courses, by key: clave, nombre, tipocurso (the type's name), idcurso.
ResultSet automaticCourses(clsConexion &connection, const QString &companyCode);

// The company's new hires, by code: codigo, nombre, ap_paterno, ap_materno, puesto, departamento. A
// worker the HR system has not placed yet is listed too, with empty position and department.
ResultSet newHires(clsConexion &connection, const QString &companyCode);

// What one run of automatic scheduling did. On failure or cancel nothing was stored.
struct AutomaticRun {
    enum Kind {
        Done,
        Refused,  // nothing stored; `reason` says why
        Canceled, // the user stopped it; nothing stored
        Failed,   // reported; nothing stored
    };
    Kind kind = Failed;
    QString reason;
    int scheduled = 0; // scheduled courses created
    int enrolled = 0;  // enrolments created, over all of them
    bool ok() const { return kind == Done; }
};

// Called after each course is scheduled with its enrolments (done of total); false stops the run.
using AutomaticProgress = std::function<bool(int done, int total)>;

// Schedules each automatic course of the company on `date` (one day, 09:00 to 09:00, no hours, cost
// or capacity, not for the STPS, modality and objective 1, no standard) at the company's first place
// and with its first instructor (place "0" and instructor 0 when the catalogue has none), and enrolls
// in each one every new hire as he stood before the run, with attendance "No", grade 0 and no
// comments. The whole run is one transaction.
AutomaticRun scheduleAutomaticCourses(clsConexion &connection, const QString &companyCode, const QDate &date,
                                      const AutomaticProgress &progress = {});

} // namespace capa
