/*
 * Edits, per report, the top and bottom texts printed on the current company's reports, and the
 * side each text is printed on. FormInitialize fills m_rows from the database and mirrors them in
 * the browse. Each change of browse row drives Detalle, which copies that row into the editors.
 * Guardar rebuilds the row from the editors through rowFromDetail, writes it for this company or
 * for all companies, then reloads and reselects it by name. m_rows and the browse share indexes,
 * so every reload must go through CargaLista.
 */
#include "reportsui/TPiePagina.h"

#include "data/CompanyCode.h"
#include "data/ReportFooters.h"
#include "framework/MessageService.h"
#include "framework/ScreenContext.h"
#include "framework/TArrayBrowse.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

namespace capa {

namespace {

// Maximum characters for either text, checked in btnGuardarClick before anything is written;
// QString::size counts UTF-16 units.
constexpr int textLength = 500; // capa_piedepagina.texto / textosup
// The side codes stored in the rows: "I" for left, "D" for right.
const QString left = QStringLiteral("I");
const QString right = QStringLiteral("D");

// One text of a report (top or bottom): the memo and its two sides, left checked.
struct SideGroup {
    QGroupBox *box;
    QPlainTextEdit *text;
    QRadioButton *left;
    QRadioButton *right;
};

// Builds one titled box holding the memo and its left/right pair. The memo spans both grid rows,
// so the radios stack beside it. The object names come from the caller so that the two copies can
// be told apart.
SideGroup sideGroup(QWidget *parent, const QString &title, const char *memo, const char *leftName,
                    const char *rightName)
{
    SideGroup g;
    g.box = new QGroupBox(title, parent);
    g.text = new QPlainTextEdit(g.box);
    g.text->setObjectName(QString::fromLatin1(memo));
    g.text->setTabChangesFocus(true);
    g.text->setFixedHeight(64);
    g.left = new QRadioButton(QStringLiteral("Izquierda (I)"), g.box);
    g.left->setObjectName(QString::fromLatin1(leftName));
    g.left->setChecked(true);
    g.right = new QRadioButton(QStringLiteral("Derecha (D)"), g.box);
    g.right->setObjectName(QString::fromLatin1(rightName));
    auto *sides = new QButtonGroup(g.box); // each group's pair apart from the other's
    sides->addButton(g.left);
    sides->addButton(g.right);
    auto *label = new QLabel(QStringLiteral("Texto"), g.box);
    label->setBuddy(g.text);
    auto *grid = new QGridLayout(g.box);
    grid->addWidget(label, 0, 0, Qt::AlignTop);
    grid->addWidget(g.text, 0, 1, 2, 1);
    grid->addWidget(g.left, 0, 2);
    grid->addWidget(g.right, 1, 2, Qt::AlignTop);
    grid->setColumnStretch(1, 1);
    return g;
}

// Any state other than left checked reads as right, so the result is always one of the two codes.
QString sideOf(const QRadioButton *leftButton)
{
    return leftButton->isChecked() ? left : right;
}

// Anything but "I", including an empty or unknown side, checks the right button.
void showSide(const QString &side, QRadioButton *leftButton, QRadioButton *rightButton)
{
    (side == left ? leftButton : rightButton)->setChecked(true);
}

} // namespace

// Only builds the widgets; the rows are read in FormInitialize.
TPiePagina::TPiePagina(ScreenContext &context, QWidget *parent) : TForm(context.messages, parent), m_context(context)
{
    CreateForm();
}

void TPiePagina::CreateForm()
{
    setObjectName(QStringLiteral("TPiePagina"));
    setWindowTitle(QStringLiteral("Pie de Página de los Reportes"));

    // The six columns follow the order in which CargaLista appends each row's fields.
    arrayPie = new TArrayBrowse(this);
    arrayPie->setObjectName(QStringLiteral("arrayPie"));
    arrayPie->setColumns({{QStringLiteral("Reporte"), {}, false, 230},
                          {QStringLiteral("Ubicación"), {}, false, 200},
                          {QStringLiteral("Texto Inferior"), {}, false, 170},
                          {QStringLiteral("Lado Inferior"), {}, false, 90},
                          {QStringLiteral("Texto Superior"), {}, false, 170},
                          {QStringLiteral("Lado Superior"), {}, false, 90}});
    arrayPie->setRowSelector(true);
    arrayPie->setFilterBarVisible(true);
    arrayPie->setMinimumSize(980, 260);
    // Each change of row shows that report in the editors below.
    connect(arrayPie, &TArrayBrowse::currentRowChanged, this, &TPiePagina::Detalle);

    auto *grpPie = new QGroupBox(QStringLiteral("Pie de Página de Reportes"), this);
    grpPie->setObjectName(QStringLiteral("grpPie"));
    lblReporte = new QLabel(QStringLiteral("Reporte"), grpPie);
    lblReporte->setObjectName(QStringLiteral("lblReporte"));
    QFont bold = lblReporte->font();
    bold.setBold(true);
    lblReporte->setFont(bold);
    chkTodasE = new QCheckBox(QStringLiteral("Guardar para todas las empresas"), grpPie);
    chkTodasE->setObjectName(QStringLiteral("chkTodasE"));
    const SideGroup top =
        sideGroup(grpPie, QStringLiteral("Superior"), "txtSuperior", "optIzquierdaSup", "optDerechaSup");
    const SideGroup bottom =
        sideGroup(grpPie, QStringLiteral("Inferior"), "txtPiePagina", "optIzquierda", "optDerecha");
    txtSuperior = top.text;
    optIzquierdaSup = top.left;
    optDerechaSup = top.right;
    txtPiePagina = bottom.text;
    optIzquierda = bottom.left;
    optDerecha = bottom.right;

    auto *heading = new QHBoxLayout;
    heading->addWidget(lblReporte, 1);
    heading->addWidget(chkTodasE);
    auto *texts = new QHBoxLayout;
    texts->addWidget(top.box);
    texts->addWidget(bottom.box);
    auto *detail = new QVBoxLayout(grpPie);
    detail->addLayout(heading);
    detail->addLayout(texts);

    btnGuardar = new QPushButton(style()->standardIcon(QStyle::SP_DialogSaveButton), QStringLiteral("&Guardar"), this);
    btnGuardar->setObjectName(QStringLiteral("btnGuardar"));
    btnSalir = new QPushButton(style()->standardIcon(QStyle::SP_DialogCloseButton), QStringLiteral("&Salir"), this);
    btnSalir->setObjectName(QStringLiteral("btnSalir"));
    for (QPushButton *b : {btnGuardar, btnSalir})
        b->setAutoDefault(false);
    connect(btnGuardar, &QPushButton::clicked, this, &TPiePagina::btnGuardarClick);
    connect(btnSalir, &QPushButton::clicked, this, &TPiePagina::btnSalirClick);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnGuardar);
    buttons->addWidget(btnSalir);

    auto *layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize); // fixed border
    layout->addWidget(arrayPie);
    layout->addWidget(grpPie);
    layout->addLayout(buttons);
}

void TPiePagina::FormInitialize()
{
    // Without a connection the form stays empty, and Guardar refuses to save.
    if (!CNX)
        return;
    // A company with at most one row has not been seeded yet (or lost its rows): offer the catalogue.
    if (reportFooterCount(*CNX, Empresa) <= 1 &&
        messages().noYes(QStringLiteral("¿Seguro que desea inicializar los valores del pie de pagina?")))
        seedReportFooters(*CNX, Empresa);
    // Shows the browse's current row after loading; Detalle does nothing when the list is empty.
    CargaLista();
    Detalle(arrayPie->currentRow());
}

void TPiePagina::CargaLista()
{
    // Only the current company's rows: with several companies in the table the same report would
    // otherwise appear once per company, and a text of one could be taken for the other's.
    m_rows = CNX ? companyReportFooters(*CNX, Empresa) : QList<ReportFooterRow>();
    // Fields are appended in column order; m_rows keeps the full rows for rowFromDetail and
    // SeleccionaReporte.
    QList<QVariantList> array;
    for (const ReportFooterRow &r : std::as_const(m_rows))
        array.append({r.name, r.location, r.bottomText, r.bottomSide, r.topText, r.topSide});
    arrayPie->setArray(array);
}

void TPiePagina::Detalle(int row)
{
    // Guards against an empty list and against a browse with no current row (-1).
    if (row < 0 || row >= m_rows.size())
        return;
    const ReportFooterRow &r = m_rows.at(row);
    lblReporte->setText(r.name);
    txtPiePagina->setPlainText(r.bottomText);
    txtSuperior->setPlainText(r.topText);
    showSide(r.bottomSide, optIzquierda, optDerecha);
    showSide(r.topSide, optIzquierdaSup, optDerechaSup);
}

ReportFooterRow TPiePagina::rowFromDetail() const
{
    // Starts from the stored row, so its name, location and any field not edited here are written
    // back unchanged; the caller must already have checked that a row is current.
    ReportFooterRow r = m_rows.at(arrayPie->currentRow());
    r.bottomText = txtPiePagina->toPlainText();
    r.bottomSide = sideOf(optIzquierda);
    r.topText = txtSuperior->toPlainText();
    r.topSide = sideOf(optIzquierdaSup);
    return r;
}

void TPiePagina::btnGuardarClick()
{
    if (!CNX || arrayPie->currentRow() < 0) {
        // Without a chosen report there is no row to write (and none to create).
        messages().stop(QStringLiteral("Seleccione un reporte de la lista."));
        return;
    }
    const ReportFooterRow row = rowFromDetail();
    // A text over 500 characters is refused here, and the editors keep it for correction.
    if (row.bottomText.size() > textLength || row.topText.size() > textLength) {
        messages().stop(QStringLiteral("Cada texto admite como máximo %1 caracteres.").arg(textLength));
        return;
    }
    // Holds the company codes that were written: the current company's single code, or the list
    // saveReportFooterForAllCompanies returns. An empty optional means nothing was saved.
    std::optional<QStringList> saved;
    if (!chkTodasE->isChecked()) {
        if (saveReportFooter(*CNX, Empresa, row))
            saved = QStringList{companyCode(companyNumber(Empresa))};
    } else {
        saved = saveReportFooterForAllCompanies(*CNX, row);
    }
    if (!saved) {
        // Nothing was written: the typed texts stay for another try.
        messages().stop(QStringLiteral("El pie de página no pudo ser guardados."));
        return;
    }
    // Each written company gets both messages.
    for (const QString &code : std::as_const(*saved)) {
        messages().information(QStringLiteral("Pie de página guardado."));
        messages().information(QStringLiteral("Datos guardados para la empresa ") + code + QLatin1Char('-') +
                               lblReporte->text() + QLatin1Char('.'));
    }
    // Reloading rebuilds the browse, so the saved report is found again by name rather than by its
    // old index.
    CargaLista();
    SeleccionaReporte(row.name);
}

void TPiePagina::SeleccionaReporte(const QString &name)
{
    // The search stops only when setCurrentRow succeeds. When no row is selected by name, the
    // browse keeps whatever current row the reload left.
    for (int i = 0; i < m_rows.size(); ++i)
        if (m_rows.at(i).name == name && arrayPie->setCurrentRow(i))
            break;
    Detalle(arrayPie->currentRow());
}

void TPiePagina::btnSalirClick()
{
    // Closes without saving; nothing is written except by Guardar.
    reject();
}

} // namespace capa
