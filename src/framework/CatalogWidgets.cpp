/*
 * Small factories for the widgets of catalog screens. Each creates the widget under parent, gives
 * it its object name through named(), applies the settings its role needs and returns it, so calls
 * can nest, as idField does with readOnly. Nothing is kept between calls.
 */
#include "framework/CatalogWidgets.h"

#include "data/MexicanStates.h"
#include "framework/TArrayBrowse.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

namespace capa::widgets {

QLineEdit *readOnly(QLineEdit *edit)
{
    edit->setReadOnly(true);
    edit->setFocusPolicy(Qt::NoFocus);
    // The base colour takes the window colour so the field looks like the form behind it, and
    // NoFocus keeps Tab from stopping on it.
    QPalette p = edit->palette();
    p.setColor(QPalette::Base, p.color(QPalette::Window));
    edit->setPalette(p);
    return edit;
}

QLineEdit *idField(QWidget *parent, const char *name)
{
    QLineEdit *edit = named(readOnly(new QLineEdit(parent)), name);
    edit->setMaximumWidth(100);
    edit->setAlignment(Qt::AlignRight);
    return edit;
}

QLineEdit *lineEdit(QWidget *parent, const char *name, int maxLength)
{
    auto *edit = named(new QLineEdit(parent), name);
    edit->setMaxLength(maxLength);
    return edit;
}

QLineEdit *upperCase(QLineEdit *edit)
{
    // textEdited fires only on typing, not on setText, so the setText below does not call this
    // again; the cursor is put back because setText moves it to the end.
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString &text) {
        const int cursor = edit->cursorPosition();
        edit->setText(text.toUpper());
        edit->setCursorPosition(cursor);
    });
    return edit;
}

QPlainTextEdit *multiLine(QWidget *parent, const char *name, int lines)
{
    auto *edit = named(new QPlainTextEdit(parent), name);
    // Tab leaves the field instead of typing a tab character.
    edit->setTabChangesFocus(true);
    // Room for exactly `lines` lines plus 12 pixels: with a 16-pixel line spacing, 2 lines give 44
    // pixels.
    edit->setFixedHeight(edit->fontMetrics().lineSpacing() * lines + 12);
    return edit;
}

QToolButton *lookupButton(QWidget *parent, const char *name, const QString &what)
{
    auto *button = named(new QToolButton(parent), name);
    button->setText(QStringLiteral("…"));
    button->setToolTip(QStringLiteral("Buscar ") + what);
    return button;
}

QLabel *valueLabel(QWidget *parent, const char *name, int minimumWidth)
{
    auto *label = named(new QLabel(parent), name);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    if (minimumWidth > 0)
        label->setMinimumWidth(minimumWidth);
    return label;
}

QPushButton *actionButton(QWidget *parent, const char *name, const QString &caption, int minimumWidth,
                          const QString &toolTip)
{
    auto *button = named(new QPushButton(caption, parent), name);
    button->setAutoDefault(false);
    button->setToolTip(toolTip);
    if (minimumWidth > 0)
        button->setMinimumWidth(minimumWidth);
    return button;
}

QRadioButton *option(QWidget *parent, const char *name, const QString &caption)
{
    return named(new QRadioButton(caption, parent), name);
}

TArrayBrowse *choiceList(QWidget *parent, const char *name, const QList<BrowseColumn> &columns, int minimumHeight)
{
    auto *list = named(new TArrayBrowse(parent), name);
    list->setColumns(columns);
    list->setRowSelector(true);
    list->setMinimumHeight(minimumHeight);
    return list;
}

QLabel *caption(QWidget *parent, const QString &text, QWidget *buddy)
{
    auto *label = new QLabel(text, parent);
    label->setBuddy(buddy);
    return label;
}

QComboBox *stateCombo(QWidget *parent, const char *name)
{
    auto *combo = named(new QComboBox(parent), name);
    combo->addItems(mexicanStates());
    // Selects the first entry of mexicanStates().
    combo->setCurrentIndex(0);
    return combo;
}

QString defaultState()
{
    // Spelled the way the demo training seed stores the state.
    return QStringLiteral("COAHUILA");
}

} // namespace capa::widgets
