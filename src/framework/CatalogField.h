#pragma once

#include <QString>
#include <QStringList>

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

// One field of a catalog's detail group, as the screen declares it; the catalog base builds, clears,
// shows, collects and checks it. Declare fields in tab order.
struct CatalogField {
    const char *name = nullptr; // the control's name ("txtClave")
    QString caption;            // "Cla&ve": the base adds " *" when required
    FieldKind kind = FieldKind::Text;
    QString column; // the record's column shown, and the key of the collected value
    int length = 0; // most characters, 0 for no limit (MultiLine: checked on save)
    QString mask;   // Number: its picture ("9999.99"); Lookup: a number's picture (right-aligned)
    bool required = false;
    QString missingMessage; // said before the common message when this required field is empty
    bool upperCase = false;
    bool readOnly = false;
    QStringList choices; // Choice: the entries; YesNo: the captions of "N" and "S"
    QString clearTo;     // Choice, Number: what a cleared detail shows (else the first entry, empty)
    int lines = 2;       // MultiLine: visible lines
    // Place in the detail grid, made of caption + field pairs: `row` (-1: the row after the previous
    // field's), `pair` (0 left, 1 right) and how many pairs it spans.
    int row = -1;
    int pair = 0;
    int span = 1;
    int width = 0;        // the field's maximum width in pixels; 0 stretches it
    bool natural = false; // with a width: the field keeps its natural width, at the left of its cell
    FieldLookup lookup;
};

} // namespace capa
