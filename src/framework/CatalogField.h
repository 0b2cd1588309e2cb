#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantHash>

#include <functional>
#include <optional>
#include <utility>

namespace capa {

// How a catalog field is shown and what it collects.
enum class FieldKind {
    Text,      // one line of text
    MultiLine, // a few lines of text
    Number,    // a TNumberEdit with `mask` as its picture; collects a number (null when empty)
    Choice,    // a list of `choices`; collects the text chosen
    YesNo,     // a radio pair titled `caption`: choices {no, yes}; collects "N" or "S"
    Date,      // a date (dd/MM/yyyy); cleared to today; collects a QDate
    Lookup,    // a read-only value, with an optional read-only name beside it, filled by a button
    Hidden,    // not shown: what the screen keeps of the loaded record (its key)
    Id,        // the read-only id the engine assigns
};

// A Lookup field's button and what it fills.
struct FieldLookup {
    const char *button = nullptr;    // the button's control name ("btnInstitucion")
    QString what;                    // its tool tip says "Buscar " + what
    const char *nameField = nullptr; // the read-only name beside the value ("txtInstitucion"), when any
    QString nameColumn;              // the name's column in the record
    // Opens the lookup; answers {value, name} to show, or nothing to leave the fields as they were.
    std::function<std::optional<std::pair<QString, QString>>()> pick;
};

// A YesNo pair's own control names and order, and what a stored value other than "S" or "N" shows.
struct FieldYesNo {
    const char *yesName = nullptr; // the options' names; by default "opt" + their captions
    const char *noName = nullptr;
    bool yesFirst = false;            // "Si" before "No"
    bool unknownShowsNeither = false; // else only a stored "N" is no
};

// Fields laid out apart from the detail grid, below it in the order of their first field: a titled
// group with a grid of its own, or (`inRow`) a row of fields side by side with no frame.
struct FieldGroup {
    const char *name = nullptr; // the group's control name ("grpCatalogosSTPS"); none for a row
    QString title;
    bool inRow = false;
};

// One field of a catalog's detail group, as the screen declares it; the catalog base builds, clears,
// shows, collects and checks it. Declare fields in tab order.
struct CatalogField {
    const char *name = nullptr; // the control's name ("txtClave")
    QString caption;            // "Cla&ve": the base adds " *" when required
    FieldKind kind = FieldKind::Text;
    QString column;    // the record's column shown, and the key of the collected value
    int length = 0;    // most characters, 0 for no limit (MultiLine: checked on save)
    QString mask;      // Number: its picture ("9999.99"); Lookup: a number's picture (right-aligned)
    QString inputName; // Number: its name in messages about what was typed; else the caption without "&"
    bool required = false;
    QString missingMessage; // said before the common message when this required field is empty
    bool upperCase = false;
    bool readOnly = false;
    QStringList choices; // Choice: the entries; YesNo: the captions of "N" and "S"
    QString clearTo;     // Choice, Number: what a cleared detail shows (else the first entry, empty); YesNo: "S" or "N"
    bool keepOnClear = false; // a cleared detail (Nuevo) keeps what the field shows
    int lines = 2;            // MultiLine: visible lines
    // Place in the detail grid, made of caption + field pairs: `row` (-1: the row after the previous
    // field's), `pair` (0 left, 1 right) and how many pairs it spans.
    int row = -1;
    int pair = 0;
    int span = 1;
    int width = 0;               // the field's maximum width in pixels; 0 stretches it
    bool natural = false;        // with a width: the field keeps its natural width, at the left of its cell
    QString note;                // a remark after the field in its cell ("Campo automático")
    const char *group = nullptr; // the FieldGroup it is laid out in; none: the detail grid
    FieldLookup lookup;
    FieldYesNo yesNo;
    // A read-only value worked out from the record: shown again whenever a field of `computedFrom` changes
    // and when the detail is cleared or filled.
    QList<const char *> computedFrom;
    std::function<QVariant(const QVariantHash &record)> compute;
};

} // namespace capa
