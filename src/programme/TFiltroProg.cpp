/*
 * Shows a fixed-size menu of scheduling options: six buttons laid out two per row, each opening
 * its screen as a modal child built from the shared ScreenContext, plus Salir to close. The
 * buttons come from one table of object name, caption and handler, so the table's order alone
 * decides where each one sits.
 */
#include "programme/TFiltroProg.h"

#include "framework/MessageService.h"
#include "framework/ScreenContext.h"
#include "programme/TENTRENAMIENTO.h"
#include "programme/TPLANANUAL.h"
#include "programme/TPROGRAMACIONESAUT.h"
#include "programme/TProgramaCurso.h"
#include "programme/TProgramacion.h"
#include "programme/TREPROGRAMAR.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace capa {

using namespace Qt::Literals::StringLiterals;

namespace {

// The minimum size of each option button; captions containing a line break show on two lines
// within it.
const QSize buttonSize(210, 60);

} // namespace

TFiltroProg::TFiltroProg(ScreenContext &context, QWidget *parent) : TForm(context.messages, parent), m_context(context)
{
    CreateForm();
}

void TFiltroProg::CreateForm()
{
    setObjectName(u"TFiltroProg"_s);
    setWindowTitle(u"Opciones de Programación"_s);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    struct Entry {
        const char *name;
        QString caption;
        void (TFiltroProg::*handler)();
    };
    // Entry i goes to row i / 2, column i % 2, so the fifth entry, btnReprogramar (i = 4), lands
    // at row 2, column 0.
    const QList<Entry> entries{
        {"btnCrear", u"&Crear\nProgramaciones"_s, &TFiltroProg::btnCrearClick},
        {"btnConsulta", u"C&onsulta Rápida de Programaciónes"_s, &TFiltroProg::btnConsultaClick},
        {"btnEntrenamientos", u"&Entrenamientos\nVIP"_s, &TFiltroProg::btnEntrenamientosClick},
        {"btnAnuales", u"Programaciones\n&Anuales"_s, &TFiltroProg::btnAnualesClick},
        {"btnReprogramar", u"&Reprogramar"_s, &TFiltroProg::btnReprogramarClick},
        {"btnAutomaticas", u"Programaciones A&utomáticas"_s, &TFiltroProg::btnAutomaticasClick},
    };
    auto *grid = new QGridLayout;
    grid->setSpacing(12);
    int i = 0;
    for (const Entry &entry : entries) {
        auto *button = new QPushButton(entry.caption, this);
        button->setObjectName(QString::fromLatin1(entry.name));
        button->setMinimumSize(buttonSize);
        // Auto-default is off, so a button does not become the dialog's default just by taking
        // focus.
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, entry.handler);
        grid->addWidget(button, i / 2, i % 2);
        ++i;
    }
    auto *salir = new QPushButton(u"&Salir"_s, this);
    salir->setObjectName(u"btnSalir"_s);
    salir->setAutoDefault(false);
    salir->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    connect(salir, &QPushButton::clicked, this, &TFiltroProg::btnSalirClick);
    auto *footer = new QHBoxLayout;
    footer->addStretch();
    footer->addWidget(salir);
    auto *main = new QVBoxLayout(this);
    // SetFixedSize sizes the dialog to the layout's size hint and keeps the user from resizing it.
    main->setSizeConstraint(QLayout::SetFixedSize);
    main->setContentsMargins(20, 20, 20, 16);
    main->addLayout(grid);
    main->addSpacing(8);
    main->addLayout(footer);
}

void TFiltroProg::btnCrearClick()
{
    // The screen is a local, so it is destroyed as soon as openModal returns; the same holds for
    // each handler below.
    TProgramaCurso screen(m_context, this);
    openModal(screen);
}

void TFiltroProg::btnConsultaClick()
{
    TProgramacion screen(m_context, this);
    openModal(screen);
}

// The screens of these buttons are not written yet.
void TFiltroProg::inDevelopment()
{
    messages().information(u"En desarrollo"_s);
}

void TFiltroProg::btnEntrenamientosClick()
{
    TENTRENAMIENTO screen(m_context, this);
    openModal(screen);
}

void TFiltroProg::btnAnualesClick()
{
    TPLANANUAL screen(m_context, this);
    openModal(screen);
}

void TFiltroProg::btnReprogramarClick()
{
    TREPROGRAMAR screen(m_context, this);
    openModal(screen);
}

void TFiltroProg::btnAutomaticasClick()
{
    TPROGRAMACIONESAUT screen(m_context, this);
    openModal(screen);
}

void TFiltroProg::btnSalirClick()
{
    close();
}

} // namespace capa
