#pragma once

#include <QList>
#include <QStringList>

#include <initializer_list>

class QWidget;

namespace capa {

class clsUsuario;

// One line of a screen's option table: the controls enabled exactly when every option named is
// granted ("L1" and "L2" together for one button). An entry naming no option leaves its controls on.
struct OptionRule {
    QStringList options;
    QList<QWidget *> controls;
};

// A screen's option table, declared once where the controls exist and applied in its Permisos:
//     OptionPermissions({{{"C1"}, {btnNuevo}}, {{"L1", "L2"}, {btnGuardarLugar}}}).apply(*objUsuario);
// Each option is asked once per application through clsUsuario::TienePermiso for this program's
// system, its function being the option's first character. A permission that cannot be read counts
// as not granted, so its controls are disabled.
class OptionPermissions {
public:
    OptionPermissions(std::initializer_list<OptionRule> rules) : m_rules(rules) {}
    explicit OptionPermissions(QList<OptionRule> rules) : m_rules(std::move(rules)) {}

    void apply(const clsUsuario &user) const;
    const QList<OptionRule> &rules() const { return m_rules; }

private:
    QList<OptionRule> m_rules;
};

} // namespace capa
