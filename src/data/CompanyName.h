#pragma once

#include <QString>

namespace capa {

// A company as lists and the save-for-all messages name it.
struct CompanyName {
    QString code; // "       7"
    QString name;
};

} // namespace capa
