#pragma once

#include <QDate>
#include <QString>

#include <optional>

namespace capa {

class clsConexion;

// What enrollment, attendance and grades show of the scheduled course they work on.
struct CourseHeaderData {
    qlonglong idCurso = 0;
    QString clave;
    QString nombre;
    double horas = 0;
    double costoPersona = 0;
    QString lugar;
    QDate inicio;
    QDate fin;
    QString horaIni1, horaFin1, horaIni2, horaFin2; // 'HH:MM:SS'; slot 2 '00:00:00' when there is none
    int capacidad = 0;
    int inscritos = 0;              // workers enrolled now
    qlonglong idReprogramacion = 0; // not 0 once the course was rescheduled

    bool hasSecondSlot() const { return !horaIni2.isEmpty() && horaIni2 != QLatin1String("00:00:00"); }
    bool overCapacity() const { return capacidad > 0 && inscritos > capacidad; }
};

// The scheduled course `idProgramacion` of the company; nullopt when there is none (or it could not be
// read: reported). `idProgramacion` may carry the blanks of its picture.
std::optional<CourseHeaderData> scheduledCourseHeader(clsConexion &connection, const QString &companyCode,
                                                      const QString &idProgramacion);

} // namespace capa
