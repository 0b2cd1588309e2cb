#pragma once

#include <QString>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QToolButton;
class QWidget;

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
// The state a cleared detail shows.
QString defaultState();

} // namespace capa::widgets
