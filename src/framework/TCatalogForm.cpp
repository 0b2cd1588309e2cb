/*
 * Builds and runs a catalog screen: a list of stored records above a detail panel of fields, plus
 * a bar of option buttons. setUpCatalog lays the screen out from a declared CatalogLayout. It
 * fills a name-to-widget map that every other method goes through to read or write a field. Data
 * moves in a loop: reloadList fills the list from m_records, the current row is shown in the
 * fields by showFields, and Guardar uses collect to gather the fields into a hash keyed by column.
 * That hash is validated, saved through saveHere or saveForAll, and the list is then reloaded with
 * the saved key selected. The flags m_reloading, m_showsEmptyRow, m_haveRecord and m_saveAllowed
 * are shared between these steps. setUpCatalog has to run before FormInitialize, since every field
 * lookup depends on the map it fills.
 */
#include "framework/TCatalogForm.h"

#include "data/clsConexion.h"
#include "framework/CatalogWidgets.h"
#include "framework/MaskedInputs.h"
#include "framework/MessageService.h"
#include "framework/ScreenContext.h"
#include "framework/StandardMenu.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace capa {

namespace {

// Every button of the options bar is made here, the built-in ones and those from addOptionButton,
// so they all share the minimum width and have no default role.
QPushButton *optionButton(QWidget *parent, const char *name, const QString &caption)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    // No default button: Enter belongs to the fields, never to an accidental save.
    button->setAutoDefault(false);
    button->setMinimumWidth(96);
    return button;
}

// The field's name in messages about its input: the caption without mnemonic.
QString plainCaption(const QString &caption)
{
    // Works on a copy because remove changes the string in place, and the caption itself must stay
    // intact for its label; "&Código" gives "Código".
    QString text = caption;
    return text.remove(QLatin1Char('&'));
}

// A null value reads as empty text, and any other value is trimmed, so padded column values show
// and compare without trailing blanks.
QString textOf(const QVariant &value)
{
    return value.isNull() ? QString() : value.toString().trimmed();
}

// A value that is already a date is used as it is; otherwise its text is read as eight digits
// (year, month, day). Text in any other form gives an invalid date, which showFields replaces with
// today.
QDate dateOf(const QVariant &value)
{
    const QDate date = value.toDate();
    return date.isValid() ? date : QDate::fromString(textOf(value), QStringLiteral("yyyyMMdd"));
}

} // namespace

TCatalogForm::TCatalogForm(ScreenContext &context, QWidget *parent)
    : TForm(context.messages, parent), m_context(context)
{
    // A dialog whose frame has only a title and a close button: CustomizeWindowHint drops the
    // other frame buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    m_menu = new StandardMenu(this, context.messages, context.helpFolder);

    // The list is only created here; setUpCatalog is what places it in the form's layout.
    m_list = new TArrayBrowse(this);
    m_list->setHeaderHeight(36);
    m_list->setRowSelector(true);
    m_list->setMinimumHeight(190);
    // Each row change in the list loads the detail, except while reloadList runs, when
    // onCurrentRowChanged ignores it.
    connect(m_list, &TArrayBrowse::currentRowChanged, this, &TCatalogForm::onCurrentRowChanged);

    grpOpciones = new QGroupBox(QStringLiteral("Opciones"), this);
    grpOpciones->setObjectName(QStringLiteral("grpOpciones"));
    btnNuevo = optionButton(grpOpciones, "btnNuevo", QStringLiteral("&Nuevo"));
    btnGuardar = optionButton(grpOpciones, "btnGuardar", QStringLiteral("&Guardar"));
    btnEliminar = optionButton(grpOpciones, "btnEliminar", QStringLiteral("&Eliminar"));
    btnImprimir = optionButton(grpOpciones, "btnImprimir", QStringLiteral("&Imprimir"));
    btnSalir = optionButton(grpOpciones, "btnSalir", QStringLiteral("&Salir"));
    // Shown only by btnNuevoClick on screens that offer saving for all companies; loadRow hides it
    // again when a stored record is shown.
    chkTodasE = new QCheckBox(QStringLiteral("Guardar para &todas las empresas"), grpOpciones);
    chkTodasE->setObjectName(QStringLiteral("chkTodasE"));
    chkTodasE->hide();
    connect(btnNuevo, &QPushButton::clicked, this, &TCatalogForm::btnNuevoClick);
    connect(btnGuardar, &QPushButton::clicked, this, &TCatalogForm::btnGuardarClick);
    connect(btnEliminar, &QPushButton::clicked, this, &TCatalogForm::btnEliminarClick);
    connect(btnImprimir, &QPushButton::clicked, this, &TCatalogForm::btnImprimirClick);
    connect(btnSalir, &QPushButton::clicked, this, &TCatalogForm::btnSalirClick);

    // The buttons keep the order they are added in, and the stretch pushes Salir to the right;
    // addOptionButton inserts extra buttons just before the checkbox.
    m_options = new QHBoxLayout(grpOpciones);
    for (QWidget *w :
         {static_cast<QWidget *>(btnNuevo), static_cast<QWidget *>(btnGuardar), static_cast<QWidget *>(btnEliminar),
          static_cast<QWidget *>(btnImprimir), static_cast<QWidget *>(chkTodasE)})
        m_options->addWidget(w);
    m_options->addStretch();
    m_options->addWidget(btnSalir);
}

TCatalogForm::~TCatalogForm() = default;

// Works on a copy of the declared layout. When the layout lists fields but has no detail panel of
// its own, the panel is built here and the id and key fields are found by name among the new
// widgets. The copy is kept in m_layout, so the pointers filled here are the ones that isNew,
// refusesDuplicate and clearDetail use later.
void TCatalogForm::setUpCatalog(const CatalogLayout &declared)
{
    CatalogLayout layout = declared;
    if (!layout.fields.isEmpty() && !layout.detail) {
        layout.detail = buildDetail(layout);
        // line() gives null for a name that is not a line edit; with no id field, isNew counts
        // every record as new.
        if (layout.idName)
            layout.idField = line(layout.idName);
        if (layout.keyName)
            layout.keyField = line(layout.keyName);
    }
    m_layout = layout;
    setObjectName(layout.objectName);
    setWindowTitle(layout.caption);
    m_list->setObjectName(layout.listName);
    m_list->setColumns(layout.columns);
    chkTodasE->setVisible(false);

    // The form's layout is created here, and a widget holds a single layout, so this runs once per
    // form. The list takes all spare height (stretch 1).
    auto *main = new QVBoxLayout(this);
    main->setMenuBar(m_menu->menuBar());
    if (layout.header)
        main->addWidget(layout.header);
    main->addWidget(m_list, 1);
    if (layout.detail)
        main->addWidget(layout.detail);
    main->addWidget(grpOpciones);

    // Tab order: the list, the detail fields as they were made, then the buttons.
    QWidget *previous = m_list->view();
    QList<QWidget *> chain;
    if (layout.detail) {
        for (QWidget *w : layout.detail->findChildren<QWidget *>()) {
            if (w->focusPolicy() & Qt::TabFocus)
                chain.append(w);
            // Each line edit of the detail gets this form as its event filter, so Enter or Return
            // in it moves to the next field (see eventFilter).
            if (auto *edit = qobject_cast<QLineEdit *>(w))
                edit->installEventFilter(this);
        }
    }
    // Buttons join the Tab chain whatever their focus policy, and so does the checkbox, even while
    // it is hidden.
    for (QWidget *w : grpOpciones->findChildren<QWidget *>())
        chain.append(w);
    for (QWidget *w : std::as_const(chain)) {
        setTabOrder(previous, w);
        previous = w;
    }
}

// Without groups, the grid is the box's own layout. With groups, the grid is the first item of a
// vertical column, and each group is stacked below it, as a titled box or a plain row, in the
// order of the first field that names it.
QGroupBox *TCatalogForm::buildDetail(const CatalogLayout &layout)
{
    auto *detail = new QGroupBox(layout.detailTitle, this);
    detail->setObjectName(layout.detailName);
    QVBoxLayout *column = nullptr;
    if (layout.groups.isEmpty()) {
        m_grid = new QGridLayout(detail);
    } else {
        column = new QVBoxLayout(detail);
        m_grid = new QGridLayout;
        column->addLayout(m_grid);
    }
    // Where fields go: either a grid, with its last used row and whether any field sat in the
    // right pair of columns, or a horizontal row that takes fields one after another.
    struct Place {
        QWidget *parent;
        QGridLayout *grid;
        QBoxLayout *row;
        int lastRow = -1;
        bool rightPair = false;
    };
    QHash<QString, Place> places;
    Place main{detail, m_grid, nullptr};
    for (const CatalogField &f : layout.fields) {
        // A hidden field is a hidden line edit with no caption. It is still registered by name, so
        // showFields and collect move its value like any text field.
        if (f.kind == FieldKind::Hidden) {
            auto *edit = widgets::named(new QLineEdit(detail), f.name);
            edit->hide();
            m_fields.insert(QString::fromLatin1(f.name), edit);
            continue;
        }
        Place *place = &main;
        if (f.group) {
            const QString key = QString::fromLatin1(f.group);
            // A group's place is made when the first field names it; a name not found in
            // layout.groups gets a default-constructed FieldGroup.
            if (!places.contains(key)) {
                FieldGroup group;
                for (const FieldGroup &g : layout.groups)
                    if (QString::fromLatin1(g.name) == key)
                        group = g;
                if (group.inRow) {
                    auto *row = new QHBoxLayout;
                    column->addLayout(row);
                    places.insert(key, Place{detail, nullptr, row});
                    m_groups.insert(key, row);
                } else {
                    auto *box = widgets::named(new QGroupBox(group.title, detail), group.name);
                    auto *grid = new QGridLayout(box);
                    column->addWidget(box);
                    places.insert(key, Place{box, grid, nullptr});
                    m_groups.insert(key, grid);
                }
            }
            // A pointer into the hash is safe to use here because nothing is inserted into places
            // between this line and its use in the same pass.
            place = &places[key];
        }
        if (place->row) {
            placeInRow(place->parent, place->row, f);
            continue;
        }
        // A field with its own row (row >= 0) goes to that row; a field without one goes on the
        // row after the last one used in its place. Rows -1, -1, 3, -1 land on 0, 1, 3, 4.
        place->lastRow = f.row >= 0 ? f.row : place->lastRow + 1;
        // Remembered so that column 3, the value column of the right pair, also stretches; only
        // the main grid is checked for this.
        place->rightPair = place->rightPair || f.pair > 0;
        addField(place->parent, place->grid, f, place->lastRow);
    }
    // Rows end with a stretch so their fields keep their natural width at the left; group grids
    // stretch their value column.
    for (const Place &place : std::as_const(places)) {
        if (place.row)
            place.row->addStretch();
        else
            place.grid->setColumnStretch(1, 1);
    }
    m_grid->setColumnStretch(1, 1);
    if (main.rightPair)
        m_grid->setColumnStretch(3, 1);

    // Computed values follow the fields they come from.
    for (const CatalogField &f : layout.fields) {
        if (!f.compute)
            continue;
        if (auto *value = line(f.name))
            value->setAlignment(Qt::AlignRight);
        // A source name that is not a line edit adds no connection. The lambda holds its own copy
        // of the field, so it does not depend on the layout list staying where it is; each change
        // in any source recomputes.
        for (const char *source : f.computedFrom)
            if (auto *edit = line(source))
                connect(edit, &QLineEdit::textChanged, this, [this, f] { compute(f); });
    }
    return detail;
}

// Null for a name that no group declared with a field.
QLayout *TCatalogForm::groupLayout(const char *name) const
{
    return m_groups.value(QString::fromLatin1(name));
}

QWidget *TCatalogForm::makeYesNo(QWidget *parent, const CatalogField &f)
{
    using namespace widgets;
    auto *box = named(new QGroupBox(f.caption, parent), f.name);
    auto *pair = new QButtonGroup(box);
    auto *options = new QHBoxLayout(box);
    // Made "N" first, whatever the order shown: collect and show read them so.
    QList<QRadioButton *> made;
    // Choice 0 is made first and takes the "no" name; every later choice takes the "yes" name.
    // setYesNo and collect act only when exactly two options exist.
    for (int i = 0; i < f.choices.size(); ++i) {
        const QString &choice = f.choices.at(i);
        const char *own = i == 0 ? f.yesNo.noName : f.yesNo.yesName;
        auto *option = new QRadioButton(choice, box);
        option->setObjectName(own ? QString::fromLatin1(own)
                                  : QStringLiteral("opt") + QString(choice).remove(QLatin1Char('&')));
        pair->addButton(option);
        made.append(option);
    }
    // Only the display list is reversed, so the order of creation, and with it the no/yes reading,
    // is unchanged; the stretch keeps the reversed pair on the left.
    if (f.yesNo.yesFirst)
        std::reverse(made.begin(), made.end());
    for (QRadioButton *option : made)
        options->addWidget(option);
    if (f.yesNo.yesFirst)
        options->addStretch();
    m_fields.insert(QString::fromLatin1(f.name), box);
    // A new box starts on clearTo when one is declared, otherwise on "N", the same state that
    // clearField restores.
    setYesNo(f, f.clearTo.isEmpty() ? QStringLiteral("N") : f.clearTo);
    return box;
}

// The stored value decides the check: "N" checks no, and any other value checks yes unless
// unknownShowsNeither is set. With that flag off, "S" and "" both check yes; with it on, "" leaves
// both options unchecked.
void TCatalogForm::setYesNo(const CatalogField &f, const QString &stored)
{
    QWidget *box = fieldWidget(f.name);
    const QList<QRadioButton *> options = box ? box->findChildren<QRadioButton *>() : QList<QRadioButton *>();
    if (options.size() != 2)
        return;
    const bool known = stored == QLatin1String("S") || stored == QLatin1String("N");
    if (!known && f.yesNo.unknownShowsNeither) {
        // Neither choice: an exclusive group cannot uncheck its last button.
        QButtonGroup *pair = options.constFirst()->group();
        pair->setExclusive(false);
        for (QRadioButton *option : options)
            option->setChecked(false);
        pair->setExclusive(true);
        return;
    }
    // Only "N" is no.
    options.at(stored == QLatin1String("N") ? 0 : 1)->setChecked(true);
}

// Fields of an in-row group sit side by side. A yes/no box goes into the row directly, since its
// box carries its own title.
void TCatalogForm::placeInRow(QWidget *parent, QBoxLayout *row, const CatalogField &f)
{
    if (f.kind == FieldKind::YesNo) {
        row->addWidget(makeYesNo(parent, f));
        return;
    }
    // Any other kind in a row: built as in a grid of its own, which the row holds.
    auto *grid = new QGridLayout;
    addField(parent, grid, f, 0);
    row->addLayout(grid);
}

void TCatalogForm::addField(QWidget *detail, QGridLayout *grid, const CatalogField &f, int row)
{
    using namespace widgets;
    const QString captionText = f.required ? f.caption + QStringLiteral(" *") : f.caption;
    // Each pair takes two grid columns, with the caption at 2*pair and the value at 2*pair+1. A
    // span of n pairs covers 2n-1 columns, so it ends on a value column: with pair 1 and span 1
    // the value is in column 3; with pair 0 and span 2 it covers columns 1 to 3.
    const int column = f.pair * 2 + 1;
    const int span = f.span * 2 - 1;
    QWidget *control = nullptr; // what the field is, by its name
    QWidget *buddy = nullptr;   // what the caption's mnemonic reaches
    QLayout *cell = nullptr;    // when the field takes more than one widget

    switch (f.kind) {
    case FieldKind::Text:
    case FieldKind::Id: {
        QLineEdit *edit = f.kind == FieldKind::Id ? idField(detail, f.name) : lineEdit(detail, f.name, f.length);
        // A text field declared without a length takes the widest length a line edit accepts,
        // 32767.
        if (f.kind == FieldKind::Text && f.length <= 0)
            edit->setMaxLength(32767);
        if (f.upperCase)
            upperCase(edit);
        if (f.readOnly)
            readOnly(edit);
        control = buddy = edit;
        break;
    }
    case FieldKind::MultiLine:
        control = buddy = multiLine(detail, f.name, f.lines);
        break;
    case FieldKind::Number: {
        // Messages about this number name it by inputName, or else by the caption without '&'.
        // Listing it in m_fieldInputs makes btnGuardarClick validate it together with the screen's
        // own inputs.
        auto *number = named(
            new TNumberEdit(f.inputName.isEmpty() ? plainCaption(f.caption) : f.inputName, f.mask, detail), f.name);
        m_fieldInputs.append(number);
        control = buddy = number;
        break;
    }
    case FieldKind::Choice: {
        // Starts on the first item; clearField returns to that item, or to clearTo when one is
        // declared.
        auto *combo = named(new QComboBox(detail), f.name);
        combo->addItems(f.choices);
        combo->setCurrentIndex(0);
        control = buddy = combo;
        break;
    }
    case FieldKind::YesNo:
        grid->addWidget(makeYesNo(detail, f), row, column, 1, span);
        return; // titled by its box: no caption beside it
    case FieldKind::Date: {
        // Starts on today. A read-only date loses its buttons and its focus, so Tab passes it by.
        auto *date = named(new QDateEdit(QDate::currentDate(), detail), f.name);
        date->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        if (f.readOnly) {
            date->setReadOnly(true);
            date->setButtonSymbols(QAbstractSpinBox::NoButtons);
            date->setFocusPolicy(Qt::NoFocus);
        } else {
            date->setCalendarPopup(true);
        }
        control = buddy = date;
        break;
    }
    case FieldKind::Lookup: {
        // The value can't be typed: only the button's pick fills it. With a name field, the value
        // keeps its own width and the name takes the spare space.
        QLineEdit *value = named(readOnly(new QLineEdit(detail)), f.name);
        if (f.length > 0)
            value->setMaxLength(f.length);
        if (!f.mask.isEmpty()) // a numeric picture: the value is a number
            value->setAlignment(Qt::AlignRight);
        QLineEdit *name = nullptr;
        if (f.lookup.nameField) {
            name = named(readOnly(new QLineEdit(detail)), f.lookup.nameField);
            m_fields.insert(QString::fromLatin1(f.lookup.nameField), name);
        }
        QToolButton *button = lookupButton(detail, f.lookup.button, f.lookup.what);
        auto *parts = new QHBoxLayout;
        parts->addWidget(value, name ? 0 : 1);
        if (name)
            parts->addWidget(name, 1);
        parts->addWidget(button);
        // pick gives a value (first) and a name (second), both trimmed before they are shown; a
        // result that tests false leaves both fields untouched.
        if (f.lookup.pick) {
            const auto pick = f.lookup.pick;
            connect(button, &QToolButton::clicked, this, [pick, value, name] {
                const auto picked = pick();
                if (!picked)
                    return;
                value->setText(picked->first.trimmed());
                if (name)
                    name->setText(picked->second.trimmed());
            });
        }
        if (f.width > 0)
            value->setMaximumWidth(f.width);
        control = value;
        // The caption's mnemonic goes to the button, because the value itself takes no typing.
        buddy = button;
        cell = parts;
        break;
    }
    case FieldKind::Hidden:
        return;
    }

    // Registered by name before the caption is made; the caption sits in the column left of the
    // value.
    m_fields.insert(QString::fromLatin1(f.name), control);
    grid->addWidget(caption(detail, captionText, buddy), row, column - 1);
    // A note needs a box beside the control: a lookup reuses its parts box, and any other control
    // is wrapped in a new one. The width limit is applied before wrapping, since the stretch check
    // below reads maximumWidth.
    if (!f.note.isEmpty()) {
        if (!cell) {
            auto *parts = new QHBoxLayout;
            if (f.width > 0)
                control->setMaximumWidth(f.width);
            parts->addWidget(control, f.width > 0 ? 0 : 1);
            cell = parts;
        }
        auto *parts = static_cast<QHBoxLayout *>(cell);
        parts->addWidget(new QLabel(f.note, detail));
        // A field of limited width keeps its note beside it.
        if (control->maximumWidth() < QWIDGETSIZE_MAX)
            parts->addStretch();
    }
    if (cell) {
        grid->addLayout(cell, row, column, 1, span);
        return;
    }
    if (f.width > 0)
        control->setMaximumWidth(f.width);
    // A natural field is left-aligned, so it keeps its size hint instead of filling the cell.
    grid->addWidget(control, row, column, 1, span, f.natural ? Qt::AlignLeft : Qt::Alignment());
}

// Null for a name that no field registered.
QWidget *TCatalogForm::fieldWidget(const char *name) const
{
    return m_fields.value(QString::fromLatin1(name));
}

// Null both for an unknown name and for a widget that is not a line edit.
QLineEdit *TCatalogForm::line(const char *name) const
{
    return qobject_cast<QLineEdit *>(fieldWidget(name));
}

// Fields marked keepOnClear, and names with no widget, are skipped. The static casts rely on each
// name holding the widget that addField made for that kind.
void TCatalogForm::clearField(const CatalogField &f)
{
    QWidget *control = fieldWidget(f.name);
    if (!control || f.keepOnClear)
        return;
    switch (f.kind) {
    case FieldKind::MultiLine:
        static_cast<QPlainTextEdit *>(control)->clear();
        break;
    case FieldKind::Choice: {
        auto *combo = static_cast<QComboBox *>(control);
        if (f.clearTo.isEmpty())
            combo->setCurrentIndex(0);
        else
            combo->setCurrentText(f.clearTo);
        break;
    }
    case FieldKind::YesNo:
        setYesNo(f, f.clearTo.isEmpty() ? QStringLiteral("N") : f.clearTo);
        break;
    case FieldKind::Date:
        static_cast<QDateEdit *>(control)->setDate(QDate::currentDate());
        break;
    case FieldKind::Lookup:
        if (f.lookup.nameField)
            line(f.lookup.nameField)->clear();
        static_cast<QLineEdit *>(control)->clear();
        break;
    case FieldKind::Number:
        if (f.clearTo.isEmpty())
            static_cast<TNumberEdit *>(control)->clear();
        else
            static_cast<TNumberEdit *>(control)->setValue(f.clearTo);
        break;
    case FieldKind::Text:
    case FieldKind::Hidden:
    case FieldKind::Id:
        static_cast<QLineEdit *>(control)->clear();
        break;
    }
}

void TCatalogForm::clearDetail()
{
    for (const CatalogField &f : std::as_const(m_layout.fields))
        clearField(f);
    // After clearing, newIdText goes in the id field, and isNew reads that text as a new record.
    // Computed fields then refresh from the cleared values.
    if (m_layout.idField && !m_layout.newIdText.isEmpty())
        m_layout.idField->setText(m_layout.newIdText);
    computeAll();
}

// The compute function receives the whole collected record, so it can read any column; its result
// is shown as text.
void TCatalogForm::compute(const CatalogField &f)
{
    if (QLineEdit *value = line(f.name))
        value->setText(f.compute(collect()).toString());
}

void TCatalogForm::computeAll()
{
    for (const CatalogField &f : std::as_const(m_layout.fields))
        if (f.compute)
            compute(f);
}

// Holds the loaded columns and at most one row: no row for an index out of range or while the
// placeholder empty row is shown. The list's array index is used directly as the index into
// m_records.
ResultSet TCatalogForm::detailOf(int row)
{
    ResultSet one;
    one.columns = m_records.columns;
    if (row >= 0 && row < m_records.size() && !m_showsEmptyRow)
        one.rows.append(m_records.rows.at(row));
    return one;
}

void TCatalogForm::showRecord(int row)
{
    const ResultSet record = detailOf(row);
    if (!record.isEmpty())
        showFields(record.first());
}

// Fields with no column are left as they are, and computed fields are refreshed at the end.
void TCatalogForm::showFields(const RowView &record)
{
    for (const CatalogField &f : std::as_const(m_layout.fields)) {
        QWidget *control = fieldWidget(f.name);
        if (!control || f.column.isEmpty())
            continue;
        const QVariant value = record.value(f.column);
        switch (f.kind) {
        case FieldKind::MultiLine:
            static_cast<QPlainTextEdit *>(control)->setPlainText(textOf(value));
            break;
        case FieldKind::Number:
            // A blank number is cleared, which sets clearTo when the field declares one.
            if (textOf(value).isEmpty())
                clearField(f);
            else
                static_cast<TNumberEdit *>(control)->setValue(value);
            break;
        case FieldKind::Choice:
            static_cast<QComboBox *>(control)->setCurrentText(textOf(value));
            break;
        case FieldKind::YesNo:
            setYesNo(f, textOf(value));
            break;
        case FieldKind::Date: {
            // A value that reads as no date shows today rather than an invalid date.
            const QDate date = dateOf(value);
            static_cast<QDateEdit *>(control)->setDate(date.isValid() ? date : QDate::currentDate());
            break;
        }
        case FieldKind::Lookup:
            if (f.lookup.nameField && !f.lookup.nameColumn.isEmpty())
                line(f.lookup.nameField)->setText(record.trimmed(f.lookup.nameColumn));
            static_cast<QLineEdit *>(control)->setText(textOf(value));
            break;
        case FieldKind::Text:
        case FieldKind::Hidden:
        case FieldKind::Id:
            static_cast<QLineEdit *>(control)->setText(textOf(value));
            break;
        }
    }
    computeAll();
}

// Keyed by column name. Values are trimmed text, except that a number gives its value (null when
// blank), a date gives a QDate and a yes/no gives "S" or "N". A lookup also stores its name field
// under nameColumn.
QVariantHash TCatalogForm::collect() const
{
    QVariantHash record;
    for (const CatalogField &f : m_layout.fields) {
        const QWidget *control = fieldWidget(f.name);
        // A column shown by two fields (the key and its loaded copy) is collected from the first.
        if (!control || f.column.isEmpty() || record.contains(f.column))
            continue;
        QVariant value;
        switch (f.kind) {
        case FieldKind::MultiLine:
            value = static_cast<const QPlainTextEdit *>(control)->toPlainText().trimmed();
            break;
        case FieldKind::Number: {
            const auto *number = static_cast<const TNumberEdit *>(control);
            if (!number->text().trimmed().isEmpty())
                value = number->value();
            break;
        }
        case FieldKind::Choice:
            value = static_cast<const QComboBox *>(control)->currentText();
            break;
        case FieldKind::YesNo: {
            const QList<QRadioButton *> options = control->findChildren<QRadioButton *>();
            // "S" only when there are two options and the second, the yes option, is checked;
            // anything else, including neither checked, gives "N".
            value = options.size() == 2 && options.at(1)->isChecked() ? QStringLiteral("S") : QStringLiteral("N");
            break;
        }
        case FieldKind::Date:
            value = static_cast<const QDateEdit *>(control)->date();
            break;
        case FieldKind::Lookup:
            if (f.lookup.nameField && !f.lookup.nameColumn.isEmpty())
                record.insert(f.lookup.nameColumn, line(f.lookup.nameField)->text().trimmed());
            [[fallthrough]];
        case FieldKind::Text:
        case FieldKind::Hidden:
        case FieldKind::Id:
            value = static_cast<const QLineEdit *>(control)->text().trimmed();
            break;
        }
        // Only string values are upper-cased, so numbers and dates pass through unchanged.
        if (f.upperCase && value.typeId() == QMetaType::QString)
            value = value.toString().toUpper();
        record.insert(f.column, value);
    }
    return record;
}

// The first required field whose text is blank stops the save. Its own message, if any, comes
// first, then the screen's general one. Yes/no boxes and date edits never count as blank.
bool TCatalogForm::requiredFilled()
{
    for (const CatalogField &f : std::as_const(m_layout.fields)) {
        if (!f.required)
            continue;
        QWidget *control = fieldWidget(f.name);
        QString text;
        if (auto *edit = qobject_cast<QLineEdit *>(control))
            text = edit->text();
        else if (auto *lines = qobject_cast<QPlainTextEdit *>(control))
            text = lines->toPlainText();
        else if (auto *combo = qobject_cast<QComboBox *>(control))
            text = combo->currentText();
        else
            continue;
        if (!text.trimmed().isEmpty())
            continue;
        if (!f.missingMessage.isEmpty())
            messages().stop(f.missingMessage);
        messages().stop(m_layout.requiredMessage);
        // A read-only value is filled by its button: that is where the user goes.
        QWidget *focus =
            f.kind == FieldKind::Lookup ? findChild<QWidget *>(QString::fromLatin1(f.lookup.button)) : control;
        if (focus)
            focus->setFocus();
        return false;
    }
    // Second pass: a multi-line field with a length stops the save when its trimmed text is
    // longer; with length 200, 201 characters is refused.
    for (const CatalogField &f : std::as_const(m_layout.fields)) {
        auto *lines = qobject_cast<QPlainTextEdit *>(fieldWidget(f.name));
        if (lines && f.length > 0 && lines->toPlainText().trimmed().size() > f.length) {
            messages().stop(QStringLiteral("El campo \"%1\" admite como máximo %2 caracteres.")
                                .arg(plainCaption(f.caption))
                                .arg(f.length));
            lines->setFocus();
            return false;
        }
    }
    return true;
}

// Checks only new records, and only on screens that declare a duplicate message and a key field,
// and not while the placeholder row is shown.
bool TCatalogForm::refusesDuplicate()
{
    if (m_layout.duplicateMessage.isEmpty() || !m_layout.keyField || !isNew() || m_showsEmptyRow)
        return false;
    const QString value = m_layout.keyField->text().trimmed();
    // Goes through every array row, including rows that the filter hides, and compares the trimmed
    // key without regard to case.
    for (int row = 0; row < m_list->rowCount(); ++row)
        if (m_list->value(row, m_layout.keyColumn).toString().trimmed().compare(value, Qt::CaseInsensitive) == 0) {
            messages().stop(m_layout.duplicateMessage);
            m_layout.keyField->setFocus();
            return true;
        }
    return false;
}

void TCatalogForm::confirmSaved(const QList<CompanyName> &companies)
{
    for (const CompanyName &company : companies)
        messages().information(
            QStringLiteral("Datos guardados para la empresa %1-%2.").arg(company.code.trimmed(), company.name));
}

// For all companies, success means at least one company was saved, and each saved company is
// confirmed. Otherwise saveHere decides, and the current company is confirmed only when the layout
// asks for it.
bool TCatalogForm::saveRecord(bool allCompanies)
{
    const QVariantHash record = collect();
    if (allCompanies) {
        const SaveForAll outcome = saveForAll(record);
        confirmSaved(outcome.saved);
        return !outcome.saved.isEmpty();
    }
    if (!saveHere(record))
        return false;
    if (m_layout.confirmSave)
        confirmSaved({CompanyName{Empresa, NombreEmpresa}});
    return true;
}

// Returns false, so saveRecord reports failure and the form keeps what was typed.
bool TCatalogForm::saveHere(const QVariantHash &)
{
    return false;
}

// An empty outcome: no company counts as saved, so an all-companies save reports failure.
SaveForAll TCatalogForm::saveForAll(const QVariantHash &)
{
    return {};
}

// Makes sure a failure text exists, so a failed removal always shows a message.
bool TCatalogForm::deleteRecord()
{
    RefusalTexts texts = deletionTexts();
    if (texts.failed.isEmpty())
        texts.failed = QStringLiteral("El registro no pudo ser eliminado");
    return shown(removeRecord(), texts);
}

// Only Done returns true. Each refusal picks its own text, and a refusal with no text falls back
// to the failed text. When that text is empty too, nothing is shown.
bool TCatalogForm::shown(const WriteOutcome &outcome, const RefusalTexts &texts)
{
    QString text;
    switch (outcome.kind) {
    case WriteOutcome::Done:
        return true;
    case WriteOutcome::Missing:
        text = texts.missing;
        break;
    case WriteOutcome::Taken:
        text = texts.taken;
        break;
    case WriteOutcome::InUse:
        // Looked up by the name in usedBy, with the "" entry as fallback; when neither exists the
        // text is empty and the failed text is used.
        text = texts.inUse.value(outcome.usedBy, texts.inUse.value(QString()));
        break;
    case WriteOutcome::Failed:
        text = texts.failed;
        break;
    }
    if (text.isEmpty() && outcome.kind != WriteOutcome::Failed)
        text = texts.failed;
    if (!text.isEmpty())
        messages().stop(text);
    return false;
}

// Acts only on screens where saving needs a record: the button is enabled when the permissions
// allowed it and a record is loaded or being entered. On other screens the button stays as the
// permissions left it.
void TCatalogForm::updateSaveButton()
{
    if (m_layout.saveNeedsRecord)
        btnGuardar->setEnabled(m_saveAllowed && m_haveRecord);
}

// Goes before the checkbox, after Imprimir and any earlier extras. Tab order puts each new button
// right after Imprimir, so the last button added is the first one reached by Tab.
QPushButton *TCatalogForm::addOptionButton(const char *name, const QString &caption)
{
    QPushButton *button = optionButton(grpOpciones, name, caption);
    m_options->insertWidget(m_options->indexOf(chkTodasE), button);
    setTabOrder(btnImprimir, button);
    return button;
}

clsConexion *TCatalogForm::connection()
{
    return connectionTo(m_context.backend);
}

// With an id field, a blank id or the newIdText written by clearDetail means a new record.
bool TCatalogForm::isNew() const
{
    if (!m_layout.idField)
        return true;
    const QString id = m_layout.idField->text().trimmed();
    return id.isEmpty() || (!m_layout.newIdText.isEmpty() && id == m_layout.newIdText);
}

void TCatalogForm::FormInitialize()
{
    // The screen is titled with what it keeps and the company it works on.
    if (!NombreEmpresa.trimmed().isEmpty())
        setWindowTitle(m_layout.caption + QStringLiteral(" -- ") + NombreEmpresa.trimmed());
    // The fields are cleared before the reload because the reload shows the current row in them.
    // Permissions come last, after loadRow has set m_haveRecord, so updateSaveButton sees it.
    clearDetail();
    reloadList();
    applyPermissions();
}

void TCatalogForm::applyPermissions()
{
    const OptionPermissions table = optionTable();
    // "Guardar" may wait for a record; the permissions decide against it all the same.
    if (m_layout.saveNeedsRecord)
        btnGuardar->setEnabled(true);
    if (objUsuario) {
        table.apply(*objUsuario);
    } else {
        // Without a user nothing that needs an option is allowed.
        for (const OptionRule &rule : table.rules())
            if (!rule.options.isEmpty())
                for (QWidget *control : rule.controls)
                    control->setEnabled(false);
    }
    // Read after the permissions are applied, so it holds only what they allow; updateSaveButton
    // then adds the need for a record.
    m_saveAllowed = btnGuardar->isEnabled();
    updateSaveButton();
}

// Enter or Return in a detail line edit moves focus to the next field and is consumed, so the key
// never reaches a button.
bool TCatalogForm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && qobject_cast<QLineEdit *>(watched)) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            focusNextChild();
            return true;
        }
    }
    return TForm::eventFilter(watched, event);
}

// m_reloading keeps the row signals from setArray and setCurrentRow from loading the detail
// partway through; the detail is loaded once at the end for whichever row is current.
void TCatalogForm::reloadList(const QString &key)
{
    m_reloading = true;
    m_records = loadRecords();
    // With no records and a declared emptyRow, that single row is shown. detailOf and
    // refusesDuplicate then treat it as no record.
    m_showsEmptyRow = m_records.isEmpty() && !m_layout.emptyRow.isEmpty();
    if (m_showsEmptyRow)
        m_list->setArray({m_layout.emptyRow});
    else
        m_list->setArray(m_layout.listColumns.isEmpty() ? m_records.rows : m_records.project(m_layout.listColumns));
    // The first row whose trimmed keyColumn equals the key exactly, case included, becomes
    // current; when none matches, the first row that setArray selected stays current.
    if (!key.isEmpty()) {
        for (int row = 0; row < m_list->rowCount(); ++row) {
            if (m_list->value(row, m_layout.keyColumn).toString().trimmed() == key) {
                m_list->setCurrentRow(row);
                break;
            }
        }
    }
    m_reloading = false;
    loadRow(m_list->currentRow());
}

void TCatalogForm::onCurrentRowChanged(int row)
{
    if (!m_reloading)
        loadRow(row);
}

// -1 (no current row) leaves the fields and m_haveRecord as they are. On the placeholder row,
// detailOf yields nothing, so the fields stay cleared while m_haveRecord is set.
void TCatalogForm::loadRow(int row)
{
    if (row < 0)
        return;
    clearDetail();
    // A stored record is saved only for this company.
    chkTodasE->setChecked(false);
    chkTodasE->hide();
    showRecord(row);
    m_haveRecord = true;
    updateSaveButton();
}

void TCatalogForm::btnNuevoClick()
{
    clearDetail();
    if (m_layout.offersAllCompanies) {
        chkTodasE->setChecked(false);
        chkTodasE->show();
    }
    // Called after the fields are cleared, so what it puts in them stays.
    newRecord();
    m_haveRecord = true;
    updateSaveButton();
    if (m_layout.keyField)
        m_layout.keyField->setFocus();
}

// The checks run in order and stop at the first failure: input validation, required fields and
// lengths, the screen's checkRecord, and then duplicate keys.
void TCatalogForm::btnGuardarClick()
{
    if (!validateInputs(messages(), m_inputs + m_fieldInputs) || !requiredFilled() || !checkRecord() ||
        refusesDuplicate())
        return;
    // The checkbox counts only while it is shown, which happens only after Nuevo; the key is read
    // before clearDetail empties it and is then used to select the saved row again.
    const bool allCompanies = m_layout.offersAllCompanies && !chkTodasE->isHidden() && chkTodasE->isChecked();
    const QString key = m_layout.keyField ? m_layout.keyField->text().trimmed() : QString();
    // A refused save keeps what was typed, so the user can put it right.
    if (!saveRecord(allCompanies))
        return;
    clearDetail();
    reloadList(key);
    if (!savedMessage().isEmpty())
        messages().information(savedMessage());
}

// A new or blank record can't be deleted. After a deletion the list reloads without a key, so its
// first row becomes current.
void TCatalogForm::btnEliminarClick()
{
    if (isNew()) {
        messages().stop(noRecordMessage());
        return;
    }
    if (!messages().yesNo(m_layout.deleteQuestion))
        return;
    if (!deleteRecord())
        return;
    clearDetail();
    reloadList();
    messages().information(deletedMessage());
}

void TCatalogForm::btnImprimirClick()
{
    printCatalog();
}

// Closes like the window's close button.
void TCatalogForm::btnSalirClick()
{
    close();
}

} // namespace capa
