/*
 * Supplies one shared, read-only list of state names for address fields, built once on first use.
 */
#pragma once

#include <QStringList>

namespace capa {

// The states an instructor's or an institution's address names: the choices their screens offer and
// therefore the only values stored there ("OTRO" for an address abroad). The demo data uses them too.
inline const QStringList &mexicanStates()
{
    // A function-local static, so it is built on the first call (thread-safely, as C++ guarantees)
    // and shared after that. There are 33 entries: OTRO at index 0, then the states, all in upper
    // case without accents. A stored value must match an entry exactly, because
    // QStringList::contains is case-sensitive by default.
    static const QStringList states{QStringLiteral("OTRO"),
                                    QStringLiteral("AGUASCALIENTES"),
                                    QStringLiteral("BAJA CALIFORNIA"),
                                    QStringLiteral("BAJA CALIFORNIA SUR"),
                                    QStringLiteral("CAMPECHE"),
                                    QStringLiteral("COAHUILA"),
                                    QStringLiteral("COLIMA"),
                                    QStringLiteral("CHIAPAS"),
                                    QStringLiteral("CHIHUAHUA"),
                                    QStringLiteral("DISTRITO FEDERAL"),
                                    QStringLiteral("DURANGO"),
                                    QStringLiteral("GUANAJUATO"),
                                    QStringLiteral("GUERRERO"),
                                    QStringLiteral("HIDALGO"),
                                    QStringLiteral("JALISCO"),
                                    QStringLiteral("MEXICO"),
                                    QStringLiteral("MICHOACAN"),
                                    QStringLiteral("MORELOS"),
                                    QStringLiteral("NAYARIT"),
                                    QStringLiteral("NUEVO LEON"),
                                    QStringLiteral("OAXACA"),
                                    QStringLiteral("PUEBLA"),
                                    QStringLiteral("QUERETARO"),
                                    QStringLiteral("QUINTANA ROO"),
                                    QStringLiteral("SAN LUIS POTOSI"),
                                    QStringLiteral("SINALOA"),
                                    QStringLiteral("SONORA"),
                                    QStringLiteral("TABASCO"),
                                    QStringLiteral("TAMAULIPAS"),
                                    QStringLiteral("TLAXCALA"),
                                    QStringLiteral("VERACRUZ"),
                                    QStringLiteral("YUCATAN"),
                                    QStringLiteral("ZACATECAS")};
    // Returns a reference to the static list, not a copy; it stays valid for the rest of the
    // program, and a caller that wants to change it must copy it first.
    return states;
}

} // namespace capa
