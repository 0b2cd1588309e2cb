/*
 * Builds a report's filter dialog from a FilterScreenDescription and turns what the user picks
 * into a stored-procedure call and report variables. The constructor passes each declared filter
 * to build, which creates its widgets, keeps them in a Controls record in m_controls in
 * declaration order, and adds the focusable ones to m_tabOrder for the tab chain. raw reads a
 * control's value for a chosen part and formatted shapes it; llamada and variables both route each
 * filter's targets through these two. Generar validates every control and then runs validaFiltros;
 * Genera opens the query with abreConsulta and passes it, with the variables, to printReport.
 */
#include "reportsui/TReportFilterForm.h"

#include "data/TSQLQuery.h"
#include "framework/MaskedInputs.h"
#include "framework/MessageService.h"
#include "framework/ReportOutput.h"
#include "framework/ScreenContext.h"
#include "framework/TLookupDialog.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace capa {

// The controls built for one declared filter; only those of its kind are set.
struct TReportFilterForm::Controls {
    // Points into m_description.filters, whose elements must therefore stay in place for the
    // form's lifetime.
    const FilterDescription *filter = nullptr;
    TDateInput *from = nullptr, *to = nullptr;
    TNumberEdit *year = nullptr;
    QComboBox *month = nullptr;
    QLineEdit *text = nullptr; // a text filter, or a lookup's code box
    QLineEdit *nameBox = nullptr;
    QToolButton *button = nullptr;
    QList<QRadioButton *> options;
    QCheckBox *check = nullptr;
    // Set by buscar from the lookup's id result, and compared with "0" in lookupEmpty.
    QString id; // a lookup's chosen row

    // A lookup's first radio means "all"; filters of other kinds, and lookups without options,
    // never count as all.
    bool allChosen() const
    {
        return filter->kind == FilterKind::Lookup && !options.isEmpty() && options[0]->isChecked();
    }
    // Empty when no key is shown and the id is blank or "0". Only meaningful for lookups, since
    // text is null for kinds other than Text and Lookup.
    bool lookupEmpty() const
    {
        return text->text().trimmed().isEmpty() && (id.trimmed().isEmpty() || id.trimmed() == QLatin1String("0"));
    }
};

namespace {

// Two-digit day, two-digit month and four-digit year, used for the period text and for date values
// in formatted.
const QString userDateFormat = QStringLiteral("dd/MM/yyyy");
// Index i holds month i+1, which Month filters rely on in both directions.
const QStringList monthNames{QStringLiteral("Enero"),   QStringLiteral("Febrero"),   QStringLiteral("Marzo"),
                             QStringLiteral("Abril"),   QStringLiteral("Mayo"),      QStringLiteral("Junio"),
                             QStringLiteral("Julio"),   QStringLiteral("Agosto"),    QStringLiteral("Septiembre"),
                             QStringLiteral("Octubre"), QStringLiteral("Noviembre"), QStringLiteral("Diciembre")};

// Which catalogue dialog a lookup opens and which of its results make the id, key and name.
struct LookupSource {
    QString className, query, id, clave;
    QStringList nombre; // joined with blanks (a worker's name and surnames)
};

// Trabajador and CentroCostos use the code as both id and key, while Lugar opens the generic
// search with a named query. An unlisted kind gets an empty source.
LookupSource lookupSource(LookupKind kind)
{
    const auto s = [](const char *text) { return QString::fromLatin1(text); };
    switch (kind) {
    case LookupKind::Curso:
        return {s("TBusCurso"), {}, s("vId"), s("vClave"), {s("vNombre")}};
    case LookupKind::Trabajador:
        return {s("TBusEmpleados"), {}, s("vCodigo"), s("vCodigo"), {s("vNombre"), s("vPaterno"), s("vMaterno")}};
    case LookupKind::CentroCostos:
        return {s("TBusCentroCostos"), {}, s("vCodigo"), s("vCodigo"), {s("vNombre")}};
    case LookupKind::Lugar:
        return {s("TBusqueda"), s("capaListadoBusLugares"), s("vId"), s("vClave"), {s("vNombre")}};
    case LookupKind::Instructor:
        return {s("TBusInstructores"), {}, s("vId"), s("vClave"), {s("vNombre")}};
    }
    return {};
}

QString withoutMnemonic(QString caption)
{
    return caption.remove(QLatin1Char('&'));
}

// Dates first become day/month/year text, and anything else becomes trimmed text. Number parses
// that text, so non-numeric text gives 0. N8 pads on the left to eight characters, e.g. "123"
// becomes five blanks then "123"; longer text is not cut.
QVariant formatted(const QVariant &value, ValueFormat format)
{
    const QString text =
        value.typeId() == QMetaType::QDate ? value.toDate().toString(userDateFormat) : value.toString().trimmed();
    switch (format) {
    case ValueFormat::Text:
        return text;
    case ValueFormat::Date:
        return value.typeId() == QMetaType::QDate ? TReportFilterForm::fechaTexto(value.toDate()) : text;
    case ValueFormat::Number:
        return text.toLongLong();
    case ValueFormat::N8:
        return text.rightJustified(8, QLatin1Char(' '));
    }
    return text;
}

} // namespace

// m_description is stored before build runs, so the filter pointers refer into the member, not
// into the argument.
TReportFilterForm::TReportFilterForm(ScreenContext &context, FilterScreenDescription description, QWidget *parent)
    : TForm(context.messages, parent), m_context(context), m_description(std::move(description))
{
    setObjectName(m_description.objectName);
    setWindowTitle(m_description.caption);

    m_filters = new QVBoxLayout;
    for (const FilterDescription &filter : std::as_const(m_description.filters))
        build(filter, m_filters);

    btnGenerar = new QPushButton(style()->standardIcon(QStyle::SP_DialogApplyButton), QStringLiteral("&Generar"), this);
    btnGenerar->setObjectName(QStringLiteral("btnGenerar"));
    btnGenerar->setDefault(true); // Enter in any box generates
    btnSalir = new QPushButton(style()->standardIcon(QStyle::SP_DialogCloseButton), QStringLiteral("&Salir"), this);
    btnSalir->setObjectName(QStringLiteral("btnSalir"));
    btnSalir->setAutoDefault(false);
    connect(btnGenerar, &QPushButton::clicked, this, &TReportFilterForm::btnGenerarClick);
    connect(btnSalir, &QPushButton::clicked, this, &TReportFilterForm::btnSalirClick);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnGenerar);
    buttons->addWidget(btnSalir);
    auto *layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addLayout(m_filters);
    layout->addLayout(buttons);

    // Through the filters in the order declared, then the buttons.
    QWidget *previous = nullptr;
    for (QWidget *w : std::as_const(m_tabOrder)) {
        if (previous)
            setTabOrder(previous, w);
        previous = w;
    }
    if (previous)
        setTabOrder(previous, btnGenerar);
    setTabOrder(btnGenerar, btnSalir);
    // Focus starts on the first declared filter's widget.
    if (!m_tabOrder.isEmpty())
        m_tabOrder.first()->setFocus();
}

TReportFilterForm::~TReportFilterForm() = default;

void TReportFilterForm::build(const FilterDescription &filter, QVBoxLayout *layout)
{
    // Owned by m_controls. The lambdas below keep a raw pointer, which stays valid because the
    // record lives on the heap.
    auto c = std::make_unique<Controls>();
    c->filter = &filter;
    QWidget *container = this;
    QGroupBox *group = nullptr;
    // A named group, and every Options filter, gets its own box with its own layout; other filters
    // share the form's loose rows.
    if (!filter.groupName.isEmpty() || filter.kind == FilterKind::Options) {
        group = new QGroupBox(filter.caption, this);
        group->setObjectName(filter.kind == FilterKind::Options ? filter.name : filter.groupName);
        container = group;
    }
    const auto named = [](QWidget *w, const QString &name) {
        w->setObjectName(name);
        return w;
    };
    const QString fieldName = withoutMnemonic(filter.caption);

    switch (filter.kind) {
    case FilterKind::Period: {
        c->from = new TDateInput(QStringLiteral("De"), container);
        c->to = new TDateInput(QStringLiteral("A"), container);
        named(c->from, filter.name);
        named(c->to, filter.secondName);
        c->from->setRequired(true);
        c->to->setRequired(true);
        // The month so far: what is asked for most often.
        const QDate today = QDate::currentDate();
        // E.g. on the 17th of a month the period runs from the 1st to the 17th of that month.
        c->from->setDate(QDate(today.year(), today.month(), 1));
        c->to->setDate(today);
        QFormLayout *rows = formRows(group, layout);
        rows->addRow(QStringLiteral("&De"), c->from);
        rows->addRow(QStringLiteral("&A"), c->to);
        m_tabOrder << c->from << c->to;
        break;
    }
    case FilterKind::Year:
    case FilterKind::Month:
    case FilterKind::Text:
    case FilterKind::Check: {
        QWidget *input = nullptr;
        if (filter.kind == FilterKind::Year) {
            c->year = new TNumberEdit(fieldName, QStringLiteral("9999"), container);
            // Uses defaultValue if declared, otherwise the current year.
            c->year->setValue(filter.defaultValue.isValid() ? filter.defaultValue : QDate::currentDate().year());
            input = c->year;
        } else if (filter.kind == FilterKind::Month) {
            c->month = new QComboBox(container);
            c->month->addItems(monthNames);
            // Months are 1-based in defaultValue and in currentDate but 0-based in the combo: a
            // default of 3 selects index 2.
            c->month->setCurrentIndex(
                (filter.defaultValue.isValid() ? filter.defaultValue.toInt() : QDate::currentDate().month()) - 1);
            input = c->month;
        } else if (filter.kind == FilterKind::Text) {
            c->text = new QLineEdit(filter.defaultValue.toString(), container);
            input = c->text;
        } else {
            c->check = new QCheckBox(filter.caption, container);
            c->check->setChecked(filter.defaultValue.toBool());
            input = c->check;
        }
        named(input, filter.name);
        QFormLayout *rows = formRows(group, layout);
        if (c->check)
            rows->addRow(c->check);
        else
            rows->addRow(filter.caption, input);
        m_tabOrder << input;
        break;
    }
    case FilterKind::Options:
    case FilterKind::Lookup: {
        auto *rows = new QVBoxLayout;
        if (!filter.options.isEmpty()) {
            auto *exclusive = new QButtonGroup(container); // one choice per filter, whatever its parent
            auto *choices = new QHBoxLayout;
            for (const FilterOption &option : filter.options) {
                auto *radio = new QRadioButton(option.caption, container);
                named(radio, option.name);
                // A lookup starts on its first option, the "all" choice that allChosen reads. An
                // Options filter checks the option whose value equals its default, so it may start
                // with none checked.
                const bool initial =
                    filter.kind == FilterKind::Lookup ? c->options.isEmpty() : option.value == filter.defaultValue;
                radio->setChecked(initial);
                exclusive->addButton(radio);
                choices->addWidget(radio);
                c->options << radio;
                m_tabOrder << radio;
            }
            choices->addStretch();
            rows->addLayout(choices);
        }
        if (filter.kind == FilterKind::Lookup) {
            c->text = new QLineEdit(container);
            c->nameBox = new QLineEdit(container);
            c->button = new QToolButton(container);
            named(c->text, filter.name);
            named(c->nameBox, filter.secondName);
            named(c->button, filter.buttonName);
            // Filled by the lookup only; Tab goes to its button.
            for (QLineEdit *box : {c->text, c->nameBox}) {
                box->setReadOnly(true);
                box->setFocusPolicy(Qt::ClickFocus);
            }
            c->text->setMaximumWidth(90);
            c->nameBox->setMinimumWidth(260);
            c->button->setText(QStringLiteral("..."));
            c->button->setToolTip(fieldName);
            auto *picked = new QHBoxLayout;
            picked->addWidget(c->text);
            picked->addWidget(c->nameBox, 1);
            picked->addWidget(c->button);
            rows->addLayout(picked);
            Controls *controls = c.get();
            // The lambda holds the record's address, not the unique_ptr that is moved into
            // m_controls below.
            connect(c->button, &QToolButton::clicked, this, [this, controls] { buscar(*controls); });
            if (!c->options.isEmpty()) {
                // "All" leaves nothing to pick.
                const auto follow = [controls] { controls->button->setEnabled(!controls->allChosen()); };
                connect(c->options.first(), &QRadioButton::toggled, this, follow);
                // Runs once now, so the button starts disabled when "all" is the initial choice.
                follow();
            }
            m_tabOrder << c->button;
        }
        if (group) {
            group->setLayout(rows);
        } else {
            layout->addLayout(rows);
            // Rows added outside any form break the shared form, so later loose filters start a
            // new form below them.
            m_looseRows = nullptr;
        }
        break;
    }
    }
    if (group) {
        layout->addWidget(group);
        // A boxed filter also breaks the shared form, so later loose rows appear after the box.
        m_looseRows = nullptr;
    }
    m_controls.push_back(std::move(c));
}

QFormLayout *TReportFilterForm::formRows(QGroupBox *group, QVBoxLayout *layout)
{
    // Each group gets its own form.
    if (group)
        return new QFormLayout(group);
    // Filters outside a group share one form, so their labels line up.
    if (!m_looseRows) {
        m_looseRows = new QFormLayout;
        layout->addLayout(m_looseRows);
    }
    return m_looseRows;
}

void TReportFilterForm::buscar(Controls &c)
{
    const LookupSource source = lookupSource(c.filter->lookup);
    std::unique_ptr<TLookupDialog> dialog =
        m_context.makeLookup ? m_context.makeLookup(source.className, source.query, m_context, this) : nullptr;
    // Without a makeLookup factory, or when the factory returns no dialog, the filter cannot be
    // filled.
    if (!dialog) {
        messages().information(QStringLiteral("En desarrollo")); // no lookup in this program
        return;
    }
    openModal(*dialog);
    // As the lookup leaves its results: "Salir" empties them, and so the choice.
    QStringList names;
    // Empty name parts are dropped before joining, so a worker with no second surname shows two
    // words with no trailing blank.
    for (const QString &result : source.nombre)
        if (!dialog->value(result).trimmed().isEmpty())
            names << dialog->value(result).trimmed();
    // Read even when the lookup was closed without a choice, which clears the previous selection.
    c.id = dialog->value(source.id).trimmed();
    c.text->setText(dialog->value(source.clave).trimmed());
    c.nameBox->setText(names.join(QLatin1Char(' ')));
    c.nameBox->setCursorPosition(0);
}

const TReportFilterForm::Controls *TReportFilterForm::controls(const QString &name) const
{
    // Returns the first filter with that name, or nullptr for an unknown name.
    for (const auto &c : m_controls)
        if (c->filter->name == name)
            return c.get();
    return nullptr;
}

const TReportFilterForm::Controls *TReportFilterForm::firstPeriod() const
{
    // Only the first Period filter is used by desde, hasta, setPeriodo and periodoTexto.
    for (const auto &c : m_controls)
        if (c->filter->kind == FilterKind::Period)
            return c.get();
    return nullptr;
}

QDate TReportFilterForm::desde() const
{
    const Controls *period = firstPeriod();
    // Without a period both dates are invalid.
    return period ? period->from->date() : QDate();
}

QDate TReportFilterForm::hasta() const
{
    const Controls *period = firstPeriod();
    return period ? period->to->date() : QDate();
}

void TReportFilterForm::setPeriodo(const QDate &from, const QDate &to)
{
    if (const Controls *period = firstPeriod()) {
        period->from->setDate(from);
        period->to->setDate(to);
    }
}

QString TReportFilterForm::periodoTexto() const
{
    // With no period both sides are empty, leaving just " al ".
    return desde().toString(userDateFormat) + QStringLiteral(" al ") + hasta().toString(userDateFormat);
}

// part chooses which side or form of the value to return. forVariable matters only for a lookup
// left on "all" or empty: it yields an empty string for variables and the filter's allValue for
// the procedure call.
QVariant TReportFilterForm::raw(const Controls &c, ValuePart part, bool forVariable) const
{
    const FilterDescription &f = *c.filter;
    switch (f.kind) {
    case FilterKind::Period:
        return part == ValuePart::To ? c.to->date() : c.from->date();
    case FilterKind::Year:
        return c.year->valueText();
    case FilterKind::Month:
        // Caption gives the month's name; any other part gives its number, 1 to 12.
        return part == ValuePart::Caption ? QVariant(c.month->currentText()) : QVariant(c.month->currentIndex() + 1);
    case FilterKind::Text:
        return c.text->text().trimmed();
    case FilterKind::Check:
        return c.check->isChecked() ? f.checkedValue : f.uncheckedValue;
    case FilterKind::Options:
        for (int i = 0; i < c.options.size(); ++i)
            if (c.options[i]->isChecked())
                return part == ValuePart::Caption ? QVariant(withoutMnemonic(f.options[i].caption))
                                                  : f.options[i].value;
        // No option checked: an invalid value.
        return {};
    case FilterKind::Lookup:
        // Nothing chosen: the procedure takes "all", a report shows nothing.
        if (c.allChosen() || c.lookupEmpty())
            return forVariable ? QString() : f.allValue;
        switch (part) {
        case ValuePart::Id:
            return c.id;
        case ValuePart::Nombre:
            return c.nameBox->text();
        case ValuePart::ClaveNombre:
            return c.text->text() + QLatin1Char('-') + c.nameBox->text();
        default:
            // Any other part, including Clave, gives the key shown in the code box.
            return c.text->text();
        }
    }
    return {};
}

QVariant TReportFilterForm::valor(const QString &name, ValuePart part, ValueFormat format) const
{
    const Controls *c = controls(name);
    // An unknown name yields an invalid QVariant.
    return c ? formatted(raw(*c, part, false), format) : QVariant();
}

Call TReportFilterForm::llamada() const
{
    // Arguments are added in this order: the company parameter first, then each control's targets
    // in declaration order.
    Call call(m_description.procedure);
    if (!m_description.companyParameter.isEmpty())
        call.arg(m_description.companyParameter, Empresa);
    for (const auto &c : m_controls)
        for (const FilterTarget &target : c->filter->targets)
            if (!target.parameter.isEmpty())
                call.arg(target.parameter, formatted(raw(*c, target.part, false), target.format));
    return call;
}

QList<ReportVariable> TReportFilterForm::variables() const
{
    QList<ReportVariable> list;
    // Company variables come first, in the order companyReportVariables returns them.
    if (m_description.companyVariables != CompanyVariables::None)
        list = companyReportVariables(m_context);
    if (m_description.companyVariables == CompanyVariables::SetB) {
        // Set B carries set A's three values under the names of the other definitions.
        const QStringList names{QStringLiteral("Empresa"), QStringLiteral("Registro Patronal"), QStringLiteral("RFC")};
        // Keeps each entry's value and replaces its category and name; any entry past the third
        // gets an empty name from names.value.
        for (int i = 0; i < list.size(); ++i)
            list[i] = {QStringLiteral("Lunivex"), names.value(i), list[i].value};
    }
    for (const auto &c : m_controls)
        for (const FilterTarget &target : c->filter->targets) {
            if (target.variable.isEmpty())
                continue;
            const QVariant value = formatted(raw(*c, target.part, true), target.format);
            // Numbers go in bare and everything else between single quotes, e.g. text ABC becomes
            // 'ABC' and an all/empty lookup becomes ''.
            list.append({target.category, target.variable,
                         target.format == ValueFormat::Number
                             ? value.toString()
                             : QLatin1Char('\'') + value.toString() + QLatin1Char('\'')});
        }
    return list;
}

// Appends a caller-built widget after the declared filters and puts it last in the tab chain,
// before Generar. The reset makes later loose filters start a new form.
void TReportFilterForm::addFilterGroup(QWidget *group)
{
    m_filters->addWidget(group);
    m_looseRows = nullptr;
    setTabOrder(m_tabOrder.isEmpty() ? group : m_tabOrder.last(), group);
    setTabOrder(group, btnGenerar);
    m_tabOrder << group;
}

bool TReportFilterForm::valida(const Controls &c)
{
    const FilterDescription &f = *c.filter;
    // Shows the message, moves focus to the offending widget, and selects a line edit's text so
    // that typing replaces it.
    const auto refuse = [this](const QString &message, QWidget *focus) {
        messages().stop(message);
        focus->setFocus();
        if (auto *edit = qobject_cast<QLineEdit *>(focus))
            edit->selectAll();
        return false;
    };
    switch (f.kind) {
    case FilterKind::Period:
        // A blank date is refused here only when the filter declares a missing message; otherwise
        // validateInputs judges it.
        for (TDateInput *date : {c.from, c.to})
            if (date->isBlank() && !f.missingMessage.isEmpty())
                return refuse(f.missingMessage, date);
        if (!validateInputs(messages(), {c.from, c.to}))
            return false;
        if (c.from->date() > c.to->date())
            return refuse(f.orderMessage.isEmpty()
                              ? QStringLiteral("La fecha \"De\" no puede ser posterior a la fecha \"A\".")
                              : f.orderMessage,
                          c.from);
        return true;
    case FilterKind::Year:
        if (f.required && c.year->text().trimmed().isEmpty())
            return refuse(f.missingMessage, c.year);
        return validateInputs(messages(), {c.year});
    case FilterKind::Text:
        if (f.required && c.text->text().trimmed().isEmpty())
            return refuse(f.missingMessage, c.text);
        return true;
    case FilterKind::Lookup:
        // A lookup with options must have a pick unless "all" is chosen; one without options needs
        // a pick only when required.
        if ((f.required || !c.options.isEmpty()) && !c.allChosen() && c.lookupEmpty())
            return refuse(f.missingMessage, c.button);
        return true;
    case FilterKind::Options:
        if (f.required && std::none_of(c.options.begin(), c.options.end(), [](auto *o) { return o->isChecked(); }))
            return refuse(f.missingMessage, c.options.isEmpty() ? static_cast<QWidget *>(this) : c.options.first());
        return true;
    case FilterKind::Month:
    case FilterKind::Check:
        return true;
    }
    return true;
}

std::unique_ptr<TSQLQuery> TReportFilterForm::abreConsulta(const Call &call) const
{
    // No connection yields no query.
    if (!m_context.oAdo)
        return nullptr;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Restores the cursor on every return, including the failed and empty ones.
    const auto restore = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
    auto query = std::make_unique<TSQLQuery>(m_context.oAdo, call);
    // A failed query and one with no rows both yield nullptr, so callers cannot tell them apart.
    if (query->failed() || query->RecCount() == 0)
        return nullptr;
    return query;
}

void TReportFilterForm::Genera()
{
    // llamada and variables read the controls as they stand; btnGenerarClick validates them before
    // calling this.
    printReport(m_context, m_description.reportFile, abreConsulta(llamada()), variables());
}

void TReportFilterForm::btnGenerarClick()
{
    // Stops at the first control that fails, in declaration order; valida has already shown its
    // message.
    for (const auto &c : m_controls)
        if (!valida(*c))
            return;
    if (validaFiltros())
        Genera();
}

void TReportFilterForm::btnSalirClick()
{
    // Closes without generating.
    reject();
}

} // namespace capa
