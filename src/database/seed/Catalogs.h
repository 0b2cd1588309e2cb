#pragma once

#include <QList>
#include <QString>

namespace capa {
class DbSession;
}

namespace capa::database::seeds {

// The competency standard written into scheduled courses that name none.
QString defaultStandard();

struct State {
    QString key; // INEGI, "01".."32"
    QString name;
    QString curpCode; // the two letters of the birth state in a CURP
};
const QList<State> &states();

// Insert what is missing of the STPS catalogues (thematic areas, occupation areas and sub-areas, states,
// modality/objective/education lists) and leave what is there, including rows users added.
void ensureStpsCatalogs(DbSession &session);
// The same for the default competency standard.
void ensureDefaultStandard(DbSession &session);

} // namespace capa::database::seeds
