/*
 * Builds the catalog hub: a fixed grid of buttons, one per catalog or settings screen, followed by
 * a separate exit button. The constructor lays out the panel from the static entries() table, and
 * m_buttons keeps the buttons in that same order. FormInitialize later hides the activity/credits
 * button unless the customer is an ISR customer, and then Permisos enables or disables the buttons
 * tied to a function letter. Each click handler builds its screen on the stack and runs it
 * modally. Control comes back to the hub, unchanged, when that screen closes.
 */
#include "catalogs/TCatalogos.h"

#include "catalogs/TCNO.h"
#include "catalogs/TCatalogoAreas.h"
#include "catalogs/TCurso.h"
#include "catalogs/TEVALUACION.h"
#include "catalogs/TInstitucion.h"
#include "catalogs/TInstructores.h"
#include "catalogs/TLugar.h"
#include "catalogs/TTemario.h"
#include "catalogs/TTemarioInterno.h"
#include "catalogs/TTipoCurso.h"
#include "catalogs/TUnidadMedida.h"
#include "data/Permissions.h"
#include "framework/MessageService.h"
#include "framework/ScreenContext.h"
#include "reportsui/TConfiguraMailCapa.h"
#include "reportsui/TFirmas.h"
#include "reportsui/TPiePagina.h"

#include <QGridLayout>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace capa {

namespace {

// Shared minimum size of every panel button, the exit button included, so the grid cells come out
// uniform.
const QSize buttonSize(200, 56);

} // namespace

TCatalogos::TCatalogos(ScreenContext &context, QWidget *parent) : TForm(context.messages, parent), m_context(context)
{
    // The whole panel is built here, in the constructor. Permissions and ISR visibility wait for
    // FormInitialize.
    CreateForm();
}

const QList<TCatalogos::Entry> &TCatalogos::entries()
{
    // Built once on first call and shared by every hub instance. CreateForm and Permisos both
    // depend on this order staying fixed, because a button's position in m_buttons equals its
    // entry's index here.
    static const QList<Entry> list{
        {"btnIntituciones", QStringLiteral("&Instituciones"), 'A', &TCatalogos::btnIntitucionesClick},
        {"btnInstructores", QStringLiteral("Ins&tructores"), 'B', &TCatalogos::btnInstructoresClick},
        {"btnLugar", QStringLiteral("&Lugares"), 'L', &TCatalogos::btnLugarClick},
        {"btnTipoCurso", QStringLiteral("Tipos de C&urso"), 'S', &TCatalogos::btnTipoCursoClick},
        {"btnTemarios", QStringLiteral("Te&marios"), 'T', &TCatalogos::btnTemariosClick},
        {"btnTemarioInterno", QStringLiteral("Temario Inte&rno"), '\0', &TCatalogos::btnTemarioInternoClick},
        // The areas catalogue has no button of its own in the panel's original design; without one it
        // could not be reached at all.
        {"btnCatalogoAreas", QStringLiteral("Áreas / Mó&dulos"), '\0', &TCatalogos::btnCatalogoAreasClick},
        {"btnCursos", QStringLiteral("&Cursos"), 'C', &TCatalogos::btnCursosClick},
        {"btnEvaluacion", QStringLiteral("&Evaluación"), 'D', &TCatalogos::btnEvaluacionClick},
        {"btnPiePagina", QStringLiteral("&Pie de Página"), '\0', &TCatalogos::btnPiePaginaClick},
        {"btnCNO", QStringLiteral("C.&N.O."), '\0', &TCatalogos::btnCNOClick},
        {"btnFirmas", QStringLiteral("&Firmas"), '\0', &TCatalogos::BtnBmp1Click},
        {"btnConfiguracionEmail", QStringLiteral("Confi&guración E-mail"), '\0',
         &TCatalogos::btnConfiguracionEmailClick},
        {"btnUnidadMedida", QStringLiteral("&ACTIVIDAD / CREDITOS"), '\0', &TCatalogos::btnUnidadMedidaClick},
    };
    return list;
}

void TCatalogos::CreateForm()
{
    setObjectName(QStringLiteral("TCatalogos"));
    setWindowTitle(QStringLiteral("Catálogos"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);

    // Button i goes to row i / 3 and column i % 3. For example, entry 6 (areas) lands at row 2,
    // column 0. The 14 entries fill four full rows plus a fifth row with two buttons.
    auto *grid = new QGridLayout;
    grid->setSpacing(12);
    for (const Entry &entry : entries()) {
        auto *button = new QPushButton(entry.caption, this);
        button->setObjectName(QString::fromLatin1(entry.name));
        button->setMinimumSize(buttonSize);
        // Without auto-default, pressing Enter in the dialog does not trigger whichever button has
        // focus.
        button->setAutoDefault(false);
        // The handler is a member pointer from the table, so adding a button only takes a new
        // entry and its slot.
        connect(button, &QPushButton::clicked, this, entry.handler);
        grid->addWidget(button, static_cast<int>(m_buttons.size()) / 3, static_cast<int>(m_buttons.size()) % 3);
        m_buttons.append(button);
    }
    // Exit is kept out of entries(): it is not part of the grid, and no function letter governs
    // it.
    auto *salir = new QPushButton(QStringLiteral("&Salir"), this);
    salir->setObjectName(QStringLiteral("btnSalir"));
    salir->setAutoDefault(false);
    salir->setMinimumSize(buttonSize);
    salir->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    connect(salir, &QPushButton::clicked, this, &TCatalogos::btnSalirClick);

    auto *footer = new QHBoxLayout;
    footer->addStretch();
    footer->addWidget(salir);
    auto *main = new QVBoxLayout(this);
    main->setSizeConstraint(QLayout::SetFixedSize); // fixed border
    main->setContentsMargins(20, 20, 20, 16);
    main->addLayout(grid);
    main->addSpacing(8);
    main->addLayout(footer);
}

void TCatalogos::FormInitialize()
{
    // The button is always found, because CreateForm creates it from the table under this object
    // name.
    findChild<QPushButton *>(QStringLiteral("btnUnidadMedida"))->setVisible(isIsrCustomer(m_context));
    Permisos();
}

bool TCatalogos::holdsFunction(char letter)
{
    if (!objUsuario)
        return false;
    const QString function(QLatin1Char{letter});
    // Checks the user's options through the ADO connection when one exists, and falls back to the
    // backend otherwise. Without a logged-in user the answer is false.
    return m_context.oAdo ? userHoldsAnyOption(*m_context.oAdo, *objUsuario, function)
                          : userHoldsAnyOption(m_context.backend, *objUsuario, function);
}

void TCatalogos::Permisos()
{
    // In the order A, B, T, S, C, L, D; the other buttons stay open to whoever reaches the hub.
    for (const char letter : {'A', 'B', 'T', 'S', 'C', 'L', 'D'}) {
        // For each letter, scans the table and sets the matching button from the user's options.
        // Entries with '\0' never match any letter, so they keep their default enabled state.
        for (qsizetype i = 0; i < entries().size(); ++i)
            if (entries().at(i).function == letter)
                m_buttons.at(i)->setEnabled(holdsFunction(letter));
    }
}

// Each catalog opens modally with the hub's hand-over; the hub stays as it was when it closes.

void TCatalogos::btnIntitucionesClick()
{
    TInstitucion screen(m_context, this);
    openModal(screen);
}

void TCatalogos::btnInstructoresClick()
{
    TInstructores screen(m_context, this);
    openModal(screen);
}

void TCatalogos::btnLugarClick()
{
    TLugar screen(m_context, this);
    openModal(screen);
}

void TCatalogos::btnTipoCursoClick()
{
    TTipoCurso screen(m_context, this);
    openModal(screen);
}

void TCatalogos::btnTemariosClick()
{
    TTemario screen(m_context, this);
    openModal(screen);
}

void TCatalogos::btnTemarioInternoClick()
{
    TTemarioInterno screen(m_context, this);
    openModal(screen);
}

void TCatalogos::btnCatalogoAreasClick()
{
    TCatalogoAreas screen(m_context, this);
    openModal(screen);
}

void TCatalogos::btnCursosClick()
{
    TCurso screen(m_context, this);
    openModal(screen);
}

void TCatalogos::btnEvaluacionClick()
{
    TEVALUACION screen(m_context, this);
    openModal(screen);
}

void TCatalogos::btnPiePaginaClick()
{
    TPiePagina screen(m_context, this);
    openModal(screen);
}

void TCatalogos::btnCNOClick()
{
    TCNO screen(m_context, this);
    openModal(screen);
}

void TCatalogos::BtnBmp1Click()
{
    TFirmas screen(m_context, this);
    openModal(screen);
}

void TCatalogos::btnConfiguracionEmailClick()
{
    // This screen needs the ADO connection itself, so without one the click does nothing and says
    // nothing.
    if (!m_context.oAdo)
        return;
    // Built with the connection and message service rather than the screen context, and with no
    // parent widget. Its hand-over therefore names connection and company explicitly.
    TConfiguraMailCapa screen(*m_context.oAdo, m_context.messages);
    openModal(screen, HandOver::ConnectionAndCompany);
}

void TCatalogos::btnUnidadMedidaClick()
{
    TUnidadMedida screen(m_context, this);
    openModal(screen);
}

void TCatalogos::btnSalirClick()
{
    close();
}

} // namespace capa
