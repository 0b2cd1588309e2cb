/*
 * Builds the modal pick-list that lookup dialogs share and turns the chosen row into named result
 * texts. The constructor lays out the heading, the member's top area, the browse and the two
 * buttons. setUp, called by a member, fills in the caption, columns and declared results, and
 * resets the results to their cancelled values. FormInitialize loads the rows from CargaDatos.
 * Every way out passes through setResults before the dialog closes: with a row to copy from, or -1
 * for the cancelled values.
 */
#include "framework/TLookupDialog.h"

#include "data/clsConexion.h"
#include "framework/ScreenContext.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace capa {

TLookupDialog::TLookupDialog(ScreenContext &context, QWidget *parent)
    : TForm(context.messages, parent), m_context(context)
{
    setModal(true);
    // No system menu, so no close box: the dialog ends through its buttons (or Escape, as "Salir").
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    lblTitulo = new QLabel(this);
    lblTitulo->setObjectName(QStringLiteral("lblTitulo"));
    QFont heading = lblTitulo->font();
    heading.setBold(true);
    heading.setPointSizeF(heading.pointSizeF() * 1.2);
    lblTitulo->setFont(heading);
    lblTitulo->setAlignment(Qt::AlignCenter);
    lblTitulo->hide();

    arreglo = new TArrayBrowse(this);
    arreglo->setObjectName(QStringLiteral("arreglo"));
    arreglo->setHeaderHeight(36);
    arreglo->setRowSelector(true);
    arreglo->setMinimumSize(560, 320);
    // A double click or Enter in the browse takes the same path as Aceptar.
    connect(arreglo, &TArrayBrowse::accepted, this, &TLookupDialog::arregloDblClick);

    btnAceptar = new QPushButton(QStringLiteral("&Aceptar"), this);
    btnAceptar->setObjectName(QStringLiteral("btnAceptar"));
    btnAceptar->setDefault(true);
    connect(btnAceptar, &QPushButton::clicked, this, &TLookupDialog::btnAceptarClick);
    btnSalir = new QPushButton(QStringLiteral("&Salir"), this);
    btnSalir->setObjectName(QStringLiteral("btnSalir"));
    btnSalir->setAutoDefault(false);
    connect(btnSalir, &QPushButton::clicked, this, &TLookupDialog::btnSalirClick);

    m_top = new QVBoxLayout;
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnAceptar);
    buttons->addWidget(btnSalir);
    auto *main = new QVBoxLayout(this);
    main->addWidget(lblTitulo);
    main->addLayout(m_top);
    main->addWidget(arreglo, 1);
    main->addLayout(buttons);
}

void TLookupDialog::setUp(const QString &objectName, const QString &caption, const QString &title,
                          const QList<BrowseColumn> &columns, const QList<LookupResult> &results)
{
    setObjectName(objectName);
    setWindowTitle(caption);
    lblTitulo->setText(title);
    lblTitulo->setVisible(!title.isEmpty());
    arreglo->setColumns(columns);
    m_declared = results;
    // Starts from the cancelled values, so vId, vClave and vNombre hold defined text before any
    // row is chosen.
    setResults(-1);
}

clsConexion *TLookupDialog::connection()
{
    return connectionTo(m_context.backend);
}

void TLookupDialog::FormInitialize()
{
    arreglo->setArray(CargaDatos());
    arreglo->view()->setFocus();
}

void TLookupDialog::setResults(int row)
{
    m_results.clear();
    for (const LookupResult &r : std::as_const(m_declared)) {
        // A negative row takes whenCancelled. Otherwise it takes the cell at r.column, passed
        // through applyPicture when a picture is given, so a result with picture "99999999" gets
        // the formatted text rather than the raw value.
        const QString value = row < 0 ? r.whenCancelled
                                      : (r.picture.isEmpty() ? arreglo->value(row, r.column).toString()
                                                             : applyPicture(arreglo->value(row, r.column), r.picture));
        // A name declared twice keeps the last value inserted.
        m_results.insert(r.name, value);
    }
    // A member that declares none of these three names leaves the matching field empty.
    vId = m_results.value(QStringLiteral("vId"));
    vClave = m_results.value(QStringLiteral("vClave"));
    vNombre = m_results.value(QStringLiteral("vNombre"));
}

void TLookupDialog::btnAceptarClick()
{
    // The row selected in the view as the user filtered and sorted it; none leaves nothing chosen.
    setResults(arreglo->currentRow());
    accept();
}

void TLookupDialog::arregloDblClick()
{
    btnAceptarClick();
}

void TLookupDialog::btnSalirClick()
{
    setResults(-1);
    // Calls the base reject directly, because the override below routes reject() here and calling
    // it would recurse.
    QDialog::reject();
}

void TLookupDialog::reject()
{
    btnSalirClick();
}

} // namespace capa
