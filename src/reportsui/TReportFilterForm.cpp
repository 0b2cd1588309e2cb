#include "reportsui/TReportFilterForm.h"

#include "framework/MaskedInputs.h"
#include "framework/MessageService.h"
#include "framework/ScreenContext.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace capa {

namespace {

const QString userDateFormat = QStringLiteral("dd/MM/yyyy");

TDateInput *dateInput(QWidget *parent, const QString &fieldName, const char *name)
{
    auto *input = new TDateInput(fieldName, parent);
    input->setObjectName(QString::fromLatin1(name));
    input->setRequired(true);
    return input;
}

} // namespace

TReportFilterForm::TReportFilterForm(ScreenContext &context, const QString &caption, const QString &periodCaption,
                                     QWidget *parent)
    : TForm(context.messages, parent), m_context(context)
{
    setWindowTitle(caption);

    grpFechas = new QGroupBox(periodCaption, this);
    grpFechas->setObjectName(QStringLiteral("grpFechas"));
    txtDe = dateInput(grpFechas, QStringLiteral("De"), "txtDe");
    txtA = dateInput(grpFechas, QStringLiteral("A"), "txtA");
    auto *dates = new QFormLayout(grpFechas);
    dates->addRow(QStringLiteral("&De"), txtDe);
    dates->addRow(QStringLiteral("&A"), txtA);
    // The month so far: what is asked for most often.
    const QDate today = QDate::currentDate();
    setPeriodo(QDate(today.year(), today.month(), 1), today);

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

    m_filters = new QVBoxLayout;
    m_lastInTabOrder = txtA;
    auto *layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(grpFechas);
    layout->addLayout(m_filters);
    layout->addLayout(buttons);
    txtDe->setFocus();
}

QDate TReportFilterForm::desde() const
{
    return txtDe->date();
}

QDate TReportFilterForm::hasta() const
{
    return txtA->date();
}

void TReportFilterForm::setPeriodo(const QDate &from, const QDate &to)
{
    txtDe->setDate(from);
    txtA->setDate(to);
}

QString TReportFilterForm::periodoTexto() const
{
    return desde().toString(userDateFormat) + QStringLiteral(" al ") + hasta().toString(userDateFormat);
}

void TReportFilterForm::addFilterGroup(QWidget *group)
{
    m_filters->addWidget(group);
    // Through the period first, then the screen's filters, then the buttons.
    setTabOrder(m_lastInTabOrder, group);
    setTabOrder(group, btnGenerar);
    m_lastInTabOrder = group;
}

bool TReportFilterForm::validaPeriodo()
{
    if (!validateInputs(messages(), {txtDe, txtA}))
        return false;
    if (desde() > hasta()) {
        messages().stop(QStringLiteral("La fecha \"De\" no puede ser posterior a la fecha \"A\"."));
        txtDe->setFocus();
        txtDe->selectAll();
        return false;
    }
    return true;
}

void TReportFilterForm::btnGenerarClick()
{
    if (validaPeriodo() && validaFiltros())
        Genera();
}

void TReportFilterForm::btnSalirClick()
{
    reject();
}

} // namespace capa
