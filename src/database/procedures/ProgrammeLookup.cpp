#include "data/ProcedureRegistry.h"
#include "database/procedures/Procedures.h"

// The scheduled-course lookup that enrollment, attendance, grades and evaluations choose from.
namespace capa::database::procedures {

using namespace Qt::Literals::StringLiterals;
using namespace capa::declare;

void registerProgrammeLookupProcedures(ProcedureRegistry &registry)
{
    // Latest courses first: the one a user looks for is almost always recent. `reprogramado` is the
    // rescheduling id, 0 while the course was never moved.
    registry.add({u"CapaCatalogoBusquedaProgramaciones"_s,
                  {company()},
                  {u"programacion"_s, u"curso"_s, u"inicia"_s, u"termina"_s, u"idcurso"_s, u"nombrecurso"_s,
                   u"reprogramado"_s, u"fecha"_s, u"motivo"_s},
                  Access::Reading,
                  u"SELECT p.idProgramacion AS programacion, c.nombre AS curso, p.finicial AS inicia, "
                  u"p.ffinal AS termina, p.idcurso AS idcurso, c.nombre AS nombrecurso, "
                  u"COALESCE(p.idreprogramacion, 0) AS reprogramado, p.fechareprogramacion AS fecha, "
                  u"COALESCE(p.motivoreprogramacion, '') AS motivo "
                  u"FROM capa_programacion p JOIN capa_curso c ON c.idcurso = p.idcurso "
                  u"WHERE p.empresa = :empresa ORDER BY p.finicial DESC, p.idProgramacion DESC"_s});
}

} // namespace capa::database::procedures
