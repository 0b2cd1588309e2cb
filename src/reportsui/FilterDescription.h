#pragma once

#include <QList>
#include <QString>
#include <QVariant>

namespace capa {

// What a report filter screen declares; TReportFilterForm builds the controls, checks them and turns
// their values into the call's arguments and the report variables.

enum class FilterKind {
    Period,  // a group with the dates "De" (`name`) and "A" (`secondName`)
    Year,    // a four-digit year box
    Month,   // a combo "Enero" … "Diciembre"; its value is the month number
    Lookup,  // code and name boxes (`name`, `secondName`) filled by a catalogue lookup (`buttonName`)
    Options, // a group (`name`) of radio buttons, one per option; its value is the chosen option's
    Check,   // a check box; its value is `checkedValue` or `uncheckedValue`
    Text,    // a one-line box, trimmed
};

// The catalogue lookups a filter can offer.
enum class LookupKind { Curso, Trabajador, CentroCostos, Lugar, Instructor };

// The piece of a filter's value that a target takes.
enum class ValuePart {
    Value, // the year, the month number, the chosen option's value, the check's value, the text
    From,  // a period's "De"
    To,    // a period's "A"
    Id,    // a lookup's chosen row: its id, key, name, or "key-name"
    Clave,
    Nombre,
    ClaveNombre,
    Caption, // the chosen option's caption, the month's name
};

// How a value is written.
enum class ValueFormat {
    Text,   // as it is
    Date,   // YYYYMMDD
    Number, // a whole number; a bare number in a report variable
    N8,     // right-aligned in eight characters, as the company code
};

// Where a piece of a filter's value goes: an argument of the call by the procedure's parameter name,
// a report variable, or both. Report variables other than numbers go as quoted literals ('texto').
struct FilterTarget {
    ValuePart part = ValuePart::Value;
    QString parameter; // without '@'; empty: no argument
    QString category;  // "ORVE" or "Lunivex", with `variable`
    QString variable;  // empty: no report variable
    ValueFormat format = ValueFormat::Text;
};

// One radio button of an option group, or of a lookup's "all" / "one" pair.
struct FilterOption {
    QString name;    // the control's name ("optTodos")
    QString caption; // "&Todos"
    QVariant value;  // what the option sends (ignored for a lookup's pair)
};

struct FilterDescription {
    FilterKind kind = FilterKind::Text;
    QString name;       // the control's name as the users know it ("txtDe", "cboMes", "grpOrden")
    QString caption;    // the label, or the caption of the filter's group
    QString secondName; // a period's "A"; a lookup's name box
    QString groupName;  // the group of a period or lookup ("grpFechas"); none when empty
    QString buttonName; // a lookup's button
    LookupKind lookup = LookupKind::Curso;
    // Options: the radio buttons. Lookup: the pair "all" / "one" (first checked at start); when given,
    // "all" sends `allValue` and "one" requires a chosen row.
    QList<FilterOption> options;
    // The initial value: a year, a month number, an option's value, a check's state (bool), a text.
    // A period starts on the month so far.
    QVariant defaultValue;
    bool required = false;
    QString missingMessage; // the stop message when a required filter is empty
    QString orderMessage;   // a period whose "De" is after its "A"
    QVariant checkedValue = true, uncheckedValue = false;
    QString allValue = QStringLiteral("0"); // what an empty or "all" lookup sends
    QList<FilterTarget> targets;
};

// The company variables a report takes first: none, set A ("ORVE": NombreE, RegPatE, RFCE) or set B
// ("Lunivex": Empresa, Registro Patronal, RFC).
enum class CompanyVariables { None, SetA, SetB };

struct FilterScreenDescription {
    QString objectName;       // the class name ("TFiltroPorEfectuarse")
    QString caption;          // the window title
    QString procedure;        // the call the filters feed
    QString companyParameter; // the call's parameter for the company code; none when empty
    QString reportFile;       // what "Generar" prints by default ("CapaCursosPorEfectuarse.fr3")
    CompanyVariables companyVariables = CompanyVariables::None;
    QList<FilterDescription> filters;
};

} // namespace capa
