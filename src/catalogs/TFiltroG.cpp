/*
 * Shows a fixed-size dialog of three buttons, each opening one relation screen between positions,
 * courses and employees. Each click builds a fresh TCursoPuestos, TPuestoCurso or TCursoEmpleado
 * on the stack over this dialog. It then passes it to openModal with
 * HandOver::ConnectionAndCompany and the shared ScreenContext.
 */
#include "catalogs/TFiltroG.h"

#include "catalogs/TCursoEmpleado.h"
#include "catalogs/TCursoPuestos.h"
#include "catalogs/TPuestoCurso.h"
#include "framework/ScreenContext.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace capa {

namespace {

// autoDefault is off so that Enter does not press the focused choice. The large minimum size makes
// the three choices equal.
QPushButton *choice(QWidget *parent, const char *name, const QString &caption)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoDefault(false);
    button->setMinimumSize(280, 40);
    return button;
}

} // namespace

TFiltroG::TFiltroG(ScreenContext &context, QWidget *parent) : TForm(context.messages, parent), m_context(context)
{
    CreateForm();
}

void TFiltroG::CreateForm()
{
    setObjectName(QStringLiteral("TFiltroG"));
    setWindowTitle(QStringLiteral("Relacionar Puestos / Cursos / Empleados"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    auto *group = new QGroupBox(QStringLiteral("Seleccione la opción para asignar"), this);
    group->setObjectName(QStringLiteral("grpOpciones"));
    btnPuestosCurso = choice(group, "btnPuestosCurso", QStringLiteral("Asignar &puestos a un curso"));
    btnCursosPuesto = choice(group, "btnCursosPuesto", QStringLiteral("Asignar &cursos a un puesto"));
    btnCursosEmpleados = choice(group, "btnCursosEmpleados", QStringLiteral("Asignar cursos a &empleados"));
    auto *choices = new QVBoxLayout(group);
    for (QPushButton *b : {btnPuestosCurso, btnCursosPuesto, btnCursosEmpleados})
        choices->addWidget(b);

    // Salir reuses choice for its settings and then gets a smaller minimum size.
    btnSalir = choice(this, "btnSalir", QStringLiteral("&Salir"));
    btnSalir->setMinimumSize(110, 32);
    auto *footer = new QHBoxLayout;
    footer->addStretch();
    footer->addWidget(btnSalir);

    auto *main = new QVBoxLayout(this);
    // SetFixedSize fixes the dialog to its layout's size hint, so it cannot be resized.
    main->setSizeConstraint(QLayout::SetFixedSize);
    main->addWidget(group);
    main->addLayout(footer);

    connect(btnPuestosCurso, &QPushButton::clicked, this, &TFiltroG::btnPuestosCursoClick);
    connect(btnCursosPuesto, &QPushButton::clicked, this, &TFiltroG::btnCursosPuestoClick);
    connect(btnCursosEmpleados, &QPushButton::clicked, this, &TFiltroG::btnCursosEmpleadosClick);
    connect(btnSalir, &QPushButton::clicked, this, &TFiltroG::btnSalirClick);
}

void TFiltroG::btnPuestosCursoClick()
{
    // The screen is a local object, destroyed when this slot returns.
    TCursoPuestos screen(m_context, this);
    openModal(screen, HandOver::ConnectionAndCompany);
}

void TFiltroG::btnCursosPuestoClick()
{
    TPuestoCurso screen(m_context, this);
    openModal(screen, HandOver::ConnectionAndCompany);
}

void TFiltroG::btnCursosEmpleadosClick()
{
    TCursoEmpleado screen(m_context, this);
    openModal(screen, HandOver::ConnectionAndCompany);
}

void TFiltroG::btnSalirClick()
{
    close();
}

} // namespace capa
