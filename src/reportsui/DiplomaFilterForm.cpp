/*
 * One screen class serves three diploma reports, which differ only in the DiplomaScreenDescription
 * each constructor passes: name, caption, report file, signature boxes and whether the document
 * type can be chosen. FormInitialize() fills the programming list and its attendees, and changing
 * the current programming reloads the attendees through cargaEmpleados(). Generar checks the
 * selection and builds the report variables from the company data, the type and each signature
 * box. It then prints the backend's data for the programming and worker. signatureBoxes is built
 * in the order of m_description.signatures, and btnGenerarClick pairs the two by index.
 */
#include "reportsui/DiplomaFilterForm.h"

#include "data/MDLOPERACION.h"
#include "data/TSQLQuery.h"
#include "framework/CatalogWidgets.h"
#include "framework/MessageService.h"
#include "framework/ReportOutput.h"
#include "framework/ScreenContext.h"
#include "framework/TArrayBrowse.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace capa {

using namespace Qt::Literals::StringLiterals;

namespace {

// Report variable values go as quoted literals: CONSTANCIA becomes 'CONSTANCIA'.
QString quoted(const QString &value)
{
    return u'\'' + value + u'\'';
}

} // namespace

DiplomaFilterForm::DiplomaFilterForm(ScreenContext &context, DiplomaScreenDescription description, QWidget *parent)
    : TForm(context.messages, parent), m_context(context), m_description(std::move(description))
{
    setObjectName(m_description.objectName);
    setWindowTitle(m_description.caption);
    brwProgramaciones = new TArrayBrowse(this);
    brwProgramaciones->setObjectName(u"brwProgramaciones"_s);
    brwProgramaciones->setColumns({{u"Programación"_s, u"99999999"_s}, {u"Curso"_s}});
    brwEmpleados = new TArrayBrowse(this);
    brwEmpleados->setObjectName(u"brwEmpleados"_s);
    brwEmpleados->setColumns({{u"Código"_s, u"99999999"_s}, {u"Nombre"_s}, {u"Paterno"_s}, {u"Materno"_s}});

    auto *grpEmpleados = new QGroupBox(this);
    grpEmpleados->setObjectName(u"grpEmpleados"_s);
    optTodos = widgets::option(grpEmpleados, "optTodos", u"Todos"_s);
    optAsistente = widgets::option(grpEmpleados, "optAsistente", u"Asistente"_s);
    optTodos->setChecked(true);
    auto *workers = new QHBoxLayout(grpEmpleados);
    workers->addWidget(optTodos);
    workers->addWidget(optAsistente);

    auto *grpTipo = new QGroupBox(this);
    grpTipo->setObjectName(u"grpTipo"_s);
    optConstancia = widgets::option(grpTipo, "optConstancia", u"Constancia"_s);
    optCertificado = widgets::option(grpTipo, "optCertificado", u"Certificado"_s);
    optDiploma = widgets::option(grpTipo, "optDiploma", u"Diploma"_s);
    optConstancia->setChecked(true);
    auto *types = new QHBoxLayout(grpTipo);
    types->addWidget(optConstancia);
    types->addWidget(optCertificado);
    types->addWidget(optDiploma);
    // Hidden when the description offers no choice; btnGenerarClick then always prints CONSTANCIA.
    grpTipo->setVisible(m_description.chooseType);

    auto *signatures = new QGroupBox(this);
    signatures->setObjectName(u"grpFirmas"_s);
    auto *form = new QFormLayout(signatures);
    // One box per signature, named "txt" plus its variable, for example txtFirma1.
    for (const DiplomaSignature &s : m_description.signatures) {
        auto *box = new QLineEdit(signatures);
        box->setObjectName(u"txt"_s + s.variable);
        box->setMaxLength(150);
        box->setMinimumWidth(300);
        form->addRow(s.label, box);
        signatureBoxes << box;
    }

    btnGenerar = new QPushButton(u"Generar"_s, this);
    btnGenerar->setObjectName(u"btnGenerar"_s);
    btnSalir = new QPushButton(u"Salir"_s, this);
    btnSalir->setObjectName(u"btnSalir"_s);
    // Keeps Salir from becoming the dialog's default button when it has focus.
    btnSalir->setAutoDefault(false);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnGenerar);
    buttons->addWidget(btnSalir);
    auto *options = new QHBoxLayout;
    options->addWidget(grpEmpleados);
    options->addWidget(grpTipo);
    options->addStretch();

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(brwProgramaciones, 1);
    layout->addWidget(brwEmpleados, 1);
    layout->addLayout(options);
    layout->addWidget(signatures);
    layout->addLayout(buttons);
    resize(720, 640);

    connect(btnGenerar, &QPushButton::clicked, this, &DiplomaFilterForm::btnGenerarClick);
    connect(btnSalir, &QPushButton::clicked, this, &QDialog::reject);
    // Every change of the current programming reloads the attendee list.
    connect(brwProgramaciones, &TArrayBrowse::currentRowChanged, this, [this] { cargaEmpleados(); });
}

void DiplomaFilterForm::FormInitialize()
{
    QList<QVariantList> rows;
    if (m_context.oOperacion) {
        const ResultSet found = m_context.oOperacion->consultaCatalogoData(u"capaCargaProgramacionDiploma"_s);
        for (const RowView row : found.records())
            rows.append({row.value(u"idprogramacion"_s), row.trimmed(u"nombre"_s)});
    }
    // Whatever setArray emits is held back, and the attendees are then loaded once, by the
    // explicit call below.
    const QSignalBlocker quiet(brwProgramaciones);
    brwProgramaciones->setArray(rows);
    cargaEmpleados();
}

void DiplomaFilterForm::cargaEmpleados()
{
    QList<QVariantList> rows;
    const int selected = brwProgramaciones->currentRow();
    // With no programming selected or no operation service the list is set empty, which clears the
    // previous attendees.
    if (selected >= 0 && m_context.oOperacion) {
        // The programming id goes trimmed and unpadded here, while btnGenerarClick pads it to
        // eight characters.
        const ResultSet workers = m_context.oOperacion->consultaCatalogoData(
            u"capaCargaProgramacionAsistentes"_s, brwProgramaciones->value(selected, 0).toString().trimmed());
        for (const RowView row : workers.records())
            rows.append({row.value(u"codigo"_s), row.trimmed(u"nombre"_s), row.trimmed(u"ap_paterno"_s),
                         row.trimmed(u"ap_materno"_s)});
    }
    brwEmpleados->setArray(rows);
}

void DiplomaFilterForm::btnGenerarClick()
{
    const QString empty = u"El Reporte no puede ser generado, no se encontro información."_s;
    const int programming = brwProgramaciones->currentRow();
    // No programming chosen, or no operation service, stops with the message.
    if (programming < 0 || !m_context.oOperacion) {
        messages().stop(empty, u"¡Atención!"_s);
        return;
    }
    // "0" asks for every attendee. Asistente sends the chosen code right-aligned in eight
    // characters, so 45 becomes "      45".
    QString worker = u"0"_s;
    if (optAsistente->isChecked()) {
        const int selected = brwEmpleados->currentRow();
        if (selected < 0) {
            messages().stop(empty, u"¡Atención!"_s);
            return;
        }
        worker = brwEmpleados->value(selected, 0).toString().trimmed().rightJustified(8, u' ');
    }
    // The radios only count when the description allows choosing; otherwise the type is
    // CONSTANCIA.
    const QString tipo = !m_description.chooseType || optConstancia->isChecked() ? u"CONSTANCIA"_s
                         : optCertificado->isChecked()                           ? u"CERTIFICADO"_s
                                                                                 : u"DIPLOMA"_s;
    QList<ReportVariable> variables = companyReportVariables(m_context);
    variables.append({u"ORVE"_s, u"Tipo"_s, quoted(tipo)});
    // Variable i takes its value from box i, which relies on the order built in the constructor.
    for (int i = 0; i < m_description.signatures.size(); ++i)
        variables.append({u"ORVE"_s, m_description.signatures.at(i).variable, quoted(signatureBoxes.at(i)->text())});
    // The same message is handed to printReport too.
    printReport(m_context, m_description.reportFile,
                m_context.oOperacion->consultaCatalogoDiploma(
                    u"capaDiploma1 "_s,
                    brwProgramaciones->value(programming, 0).toString().trimmed().rightJustified(8, u' '), worker),
                variables, empty);
}

// A tipo of "Preimpreso", compared trimmed and ignoring case, picks capaDiploma1.fr3; any other
// value picks capaDiploma2.fr3.
TFiltroContancia::TFiltroContancia(ScreenContext &context, const QString &tipo, QWidget *parent)
    : DiplomaFilterForm(context,
                        {u"TFiltroContancia"_s,
                         u"Diploma Asistencia"_s,
                         tipo.trimmed().compare(u"Preimpreso"_s, Qt::CaseInsensitive) == 0 ? u"capaDiploma1.fr3"_s
                                                                                           : u"capaDiploma2.fr3"_s,
                         {{u"Firma"_s, u"Firma por la empresa"_s}, {u"Puesto"_s, u"Puesto"_s}},
                         true},
                        parent)
{
}

// Three signatures, each with a position, make six boxes in all.
TFiltroDiploma3Firmas::TFiltroDiploma3Firmas(ScreenContext &context, QWidget *parent)
    : DiplomaFilterForm(context,
                        {u"TFiltroDiploma3Firmas"_s,
                         u"Diploma"_s,
                         u"CapaDiploma3.fr3"_s,
                         {{u"Firma1"_s, u"Firma 1"_s},
                          {u"Puesto1"_s, u"Puesto"_s},
                          {u"Firma2"_s, u"Firma 2"_s},
                          {u"Puesto2"_s, u"Puesto"_s},
                          {u"Firma3"_s, u"Firma 3"_s},
                          {u"Puesto3"_s, u"Puesto"_s}},
                         true},
                        parent)
{
}

// No type choice: the type box stays hidden and every print is a CONSTANCIA.
TFiltroDiplomaFormato4::TFiltroDiplomaFormato4(ScreenContext &context, QWidget *parent)
    : DiplomaFilterForm(context,
                        {u"TFiltroDiplomaFormato4"_s,
                         u"Diploma"_s,
                         u"capaDiploma4.fr3"_s,
                         {{u"Capacitador"_s, u"Capacitador"_s},
                          {u"PorEmpresa"_s, u"Por la empresa"_s},
                          {u"PorTrabajadores"_s, u"Por los Trabajadores"_s}},
                         false},
                        parent)
{
}

} // namespace capa
