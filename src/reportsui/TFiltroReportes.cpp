/*
 * Offers the first-level choice between the report hub and the STPS files screen, plus a close
 * button. Both choices open their screen modally with this dialog as parent, using the stored
 * context and the screen factories, which setScreens may replace before any click.
 */
#include "reportsui/TFiltroReportes.h"

#include "framework/MessageService.h"
#include "framework/ScreenContext.h"
#include "reportsui/TReportes.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace capa {

namespace {

// Minimum size of the two large choice buttons; Salir drops it.
const QSize buttonSize(220, 56);

} // namespace

TFiltroReportes::TFiltroReportes(ScreenContext &context, QWidget *parent)
    : TForm(context.messages, parent), m_context(context)
{
    setObjectName(QStringLiteral("TFiltroReportes"));
    setWindowTitle(QStringLiteral("Reportes"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    QPushButton *reportes =
        boton("btnReportes", QStringLiteral("&Reportes"), style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    QPushButton *stps =
        boton("btnSTPS", QStringLiteral("Archivos S&TPS"), style()->standardIcon(QStyle::SP_DriveHDIcon));
    QPushButton *salir =
        boton("btnSalir", QStringLiteral("&Salir"), style()->standardIcon(QStyle::SP_DialogCloseButton));
    // An empty size removes the minimum that boton set, so Salir keeps its natural size in the
    // footer.
    salir->setMinimumSize(QSize());
    connect(reportes, &QPushButton::clicked, this, &TFiltroReportes::btnReportesClick);
    connect(stps, &QPushButton::clicked, this, &TFiltroReportes::btnSTPSClick);
    connect(salir, &QPushButton::clicked, this, &TFiltroReportes::btnSalirClick);
    // Every button has auto-default off, so Enter always triggers Reportes rather than whichever
    // button has focus.
    reportes->setDefault(true);

    auto *choices = new QHBoxLayout;
    choices->addWidget(reportes);
    choices->addWidget(stps);
    auto *footer = new QHBoxLayout;
    footer->addStretch();
    footer->addWidget(salir);
    auto *main = new QVBoxLayout(this);
    // The dialog takes exactly the size its layout asks for and cannot be resized.
    main->setSizeConstraint(QLayout::SetFixedSize);
    main->setContentsMargins(20, 20, 20, 16);
    main->addLayout(choices);
    main->addSpacing(8);
    main->addLayout(footer);
}

QPushButton *TFiltroReportes::boton(const char *name, const QString &caption, const QIcon &icon)
{
    auto *button = new QPushButton(icon, caption, this);
    button->setObjectName(QString::fromLatin1(name));
    button->setMinimumSize(buttonSize);
    button->setAutoDefault(false);
    return button;
}

void TFiltroReportes::btnReportesClick()
{
    // The hub lives on the stack for the whole modal run and gets a copy of this chooser's
    // factories.
    TReportes hub(m_context, this);
    hub.setScreens(m_screens);
    openModal(hub);
}

void TFiltroReportes::btnSTPSClick()
{
    // The screen is built by name from the factories; a null result means nothing is registered
    // under that name.
    std::unique_ptr<TForm> screen = m_screens.make(QStringLiteral("TSTPS2016"), m_context, {}, this);
    if (!screen) {
        messages().information(QStringLiteral("En desarrollo")); // the STPS files screen is not built yet
        return;
    }
    openModal(*screen);
}

void TFiltroReportes::btnSalirClick()
{
    close();
}

} // namespace capa
