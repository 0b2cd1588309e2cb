/*
 * Enables each control of a rule only when the user holds every option the rule names. Each
 * distinct option is asked of the user object once per call.
 */
#include "framework/OptionPermissions.h"

#include "data/Permissions.h"
#include "data/clsUsuario.h"

#include <QHash>
#include <QWidget>

#include <algorithm>

namespace capa {

void OptionPermissions::apply(const clsUsuario &user) const
{
    const QString system = QString::fromLatin1(capaSystemCode);
    QHash<QString, bool> granted; // an option shared by several lines is asked once
    const auto holds = [&](const QString &option) {
        const auto known = granted.constFind(option);
        if (known != granted.cend())
            return *known;
        // "L1" is asked under function "L".
        const bool held = user.TienePermiso(system, option.left(1), option);
        granted.insert(option, held);
        return held;
    };
    for (const OptionRule &rule : m_rules) {
        // all_of over an empty list is true, so a rule naming no option enables its controls.
        const bool enabled = std::all_of(rule.options.cbegin(), rule.options.cend(), holds);
        for (QWidget *control : rule.controls) {
            if (control)
                control->setEnabled(enabled);
        }
    }
}

} // namespace capa
