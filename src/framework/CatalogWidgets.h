#pragma once

#include <QList>
#include <QString>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QToolButton;
class QWidget;

namespace capa {
class TArrayBrowse;
struct BrowseColumn;
} // namespace capa

namespace capa::widgets {

template <typename Widget>
Widget *named(Widget *widget, const char *name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// A one-line field the user reads but does not type into (filled by a lookup or the database).
QLineEdit *readOnly(QLineEdit *edit);
// The record's id as the database assigned it: read-only, right-aligned, narrow.
QLineEdit *idField(QWidget *parent, const char *name = "txtId");
QLineEdit *lineEdit(QWidget *parent, const char *name, int maxLength);
// Turns what is typed into upper case as it is typed.
QLineEdit *upperCase(QLineEdit *edit);
QPlainTextEdit *multiLine(QWidget *parent, const char *name, int lines);
QToolButton *lookupButton(QWidget *parent, const char *name, const QString &what);
// A label with the field's caption; the buddy gives the caption's mnemonic to the field.
QLabel *caption(QWidget *parent, const QString &text, QWidget *buddy);
// The Mexican states, "OTRO" first and selected.
QComboBox *stateCombo(QWidget *parent, const char *name);
// A value shown to be read (and copied with the mouse), not typed into.
QLabel *valueLabel(QWidget *parent, const char *name, int minimumWidth = 0);
// A button that never becomes the default one: Enter belongs to the screen's lists and fields.
QPushButton *actionButton(QWidget *parent, const char *name, const QString &caption, int minimumWidth = 0,
                          const QString &toolTip = {});
// One choice of a group of options.
QRadioButton *option(QWidget *parent, const char *name, const QString &caption);
// A list to choose rows from, with the row selector, at least `minimumHeight` pixels high.
TArrayBrowse *choiceList(QWidget *parent, const char *name, const QList<BrowseColumn> &columns, int minimumHeight);
// The state a cleared detail shows.
QString defaultState();

} // namespace capa::widgets
