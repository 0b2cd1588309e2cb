/*
 * Opens the enrollment or attendance screen modally over another form, preset to one scheduled
 * course and its name.
 */
#include "programme/ProgrammeScreens.h"

#include "framework/ScreenContext.h"
#include "framework/TForm.h"
#include "programme/TAsistencia.h"
#include "programme/TInscripcion.h"

namespace capa {

void openEnrollment(TForm &opener, ScreenContext &context, const QString &idProgramacion, const QString &courseName)
{
    // The screen lives in this stack frame, so it exists only while openModal runs, and its start
    // fields must be set before that call.
    TInscripcion screen(context, &opener);
    screen.IniciarConProgramacion = idProgramacion;
    screen.IniciarNombreCurso = courseName;
    opener.openModal(screen);
}

void openAttendance(TForm &opener, ScreenContext &context, const QString &idProgramacion, const QString &courseName)
{
    TAsistencia screen(context, &opener);
    screen.IniciarConProgramacion = idProgramacion;
    screen.IniciarNombreCurso = courseName;
    opener.openModal(screen);
}

} // namespace capa
