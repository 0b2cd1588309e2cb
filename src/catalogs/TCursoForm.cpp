// The controls of the course screen and their layout.

#include "catalogs/CatalogWidgets.h"
#include "catalogs/TCurso.h"
#include "framework/MaskedInputs.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace capa {

using namespace widgets;

namespace {

// Decodes the literal as UTF-8, which the accented captions below depend on, such as "área
// temática".
QString s(const char *text)
{
    return QString::fromUtf8(text);
}

// A yes/no pair inside its own titled group.
QGroupBox *yesNoGroup(QWidget *parent, const QString &title, QRadioButton *&yes, const char *yesName, QRadioButton *&no,
                      const char *noName, QButtonGroup *&pair)
{
    auto *group = new QGroupBox(title, parent);
    yes = named(new QRadioButton(s("Si"), group), yesName);
    no = named(new QRadioButton(s("No"), group), noName);
    // The returned button group is parented to the group box, so it is destroyed with it. Neither
    // button is checked here; callers set the default.
    pair = new QButtonGroup(group);
    pair->addButton(yes);
    pair->addButton(no);
    auto *row = new QHBoxLayout(group);
    row->addWidget(yes);
    row->addWidget(no);
    row->addStretch();
    return group;
}

} // namespace

// The detail panel is built first because layout.detail must point at it. The two extra option
// buttons are added and connected before the shared catalog setup is described and applied.
void TCurso::CreateForm()
{
    QGroupBox *detail = CreateDetail();
    btnComplementoISR = addOptionButton("btnComplementoISR", s("&Complemento ISR"));
    btnImprimirTemario = addOptionButton("btnImprimirTemario", s("Imprimir con te&mario"));
    connect(btnComplementoISR, &QPushButton::clicked, this, &TCurso::btnComplementoISRClick);
    connect(btnImprimirTemario, &QPushButton::clicked, this, &TCurso::btnImprimirTemarioClick);

    CatalogLayout layout;
    layout.objectName = s("TCurso");
    layout.caption = s("Cursos");
    layout.listName = s("arrayCursos");
    layout.columns = {{s("Id"), s("99999999"), false, 80}, {s("Clave"), {}, false, 110},
                      {s("Nombre"), {}, false, 380},       {s("Tipo Curso"), {}, false, 90},
                      {s("Nombre Tipo"), {}, false, 200},  {s("Actividad"), {}, true}};
    layout.detail = detail;
    layout.idField = txtId;
    // Column 1 of the list, Clave, is the key column and is paired with txtClave as the key field.
    layout.keyColumn = 1;
    layout.keyField = txtClave;
    layout.offersAllCompanies = true;
    setUpCatalog(layout);
    // Only the five numeric edits are passed here. txtCostoTotal is derived and is not among them.
    setInputs({txtHoras, txtcosto, txtCapacidad, txtPuntaje, txtOrdenTipoCurso});
    resize(980, 780);
}

QGroupBox *TCurso::CreateDetail()
{
    // Lays out caption/field pairs in a six-column grid, then the S.T.P.S. lookup group, then a
    // row of yes/no flags and the Actividad combo, and returns the whole group for the catalog
    // layout.
    auto *detail = named(new QGroupBox(s("Datos del Curso"), this), "grpDatos");

    txtId = idField(detail);
    txtClave = named(new QLineEdit(detail), "txtClave");
    txtClave->setMaxLength(30);
    cmbEstatus = named(new QComboBox(detail), "cmbEstatus");
    // Only two status values are offered, in this order.
    cmbEstatus->addItems({s("ACTIVO"), s("INACTIVO")});
    txtNombre = multiLine(detail, "txtNombre", 2);
    txtHoras = named(new TNumberEdit(s("Horas"), s("99999999.99"), detail), "txtHoras");
    txtcosto = named(new TNumberEdit(s("Costo"), s("########.##"), detail), "txtcosto");
    txtCapacidad = named(new TNumberEdit(s("Capacidad"), s("9999"), detail), "txtCapacidad");
    // Derived and read-only. CalculaCostoTotal refills it whenever the cost or capacity text
    // changes (connected at the end of this method).
    txtCostoTotal = named(readOnly(new QLineEdit(detail)), "txtCostoTotal");
    txtCostoTotal->setAlignment(Qt::AlignRight);
    txtPuntaje = named(new TNumberEdit(s("Puntaje"), s("99999"), detail), "txtPuntaje");
    txtOrdenTipoCurso = named(new TNumberEdit(s("Orden en tipo de curso"), s("99999"), detail), "txtOrdenTipoCurso");
    txtClaveSTPS = named(new QLineEdit(detail), "txtClaveSTPS");
    txtClaveSTPS->setMaxLength(30);
    // The hidden fields hold the ids of the chosen syllabus and internal syllabus. The fields
    // shown beside them are read-only, so only btnTemario and btnTemarioInterno change them from
    // the screen.
    txtIdTemario = named(new QLineEdit(detail), "txtIdTemario");
    txtIdTemario->hide();
    txtTemario = named(readOnly(new QLineEdit(detail)), "txtTemario");
    btnTemario = lookupButton(detail, "btnTemario", s("temario"));
    txtIdTemarioInterno = named(new QLineEdit(detail), "txtIdTemarioInterno");
    txtIdTemarioInterno->hide();
    txtClaveTemarioInterno = named(readOnly(new QLineEdit(detail)), "txtClaveTemarioInterno");
    txtClaveTemarioInterno->setMaximumWidth(120);
    txtNombreTemarioInterno = named(readOnly(new QLineEdit(detail)), "txtNombreTemarioInterno");
    btnTemarioInterno = lookupButton(detail, "btnTemarioInterno", s("temario interno"));
    txtObjetivoCurso = multiLine(detail, "txtObjetivoCurso", 2);

    auto *grid = new QGridLayout;
    // Each row pairs a caption, in column 0, 2 or 4, with its field to the right. Captions marked
    // with * correspond to required fields.
    grid->addWidget(caption(detail, s("Id"), txtId), 0, 0);
    grid->addWidget(txtId, 0, 1);
    grid->addWidget(caption(detail, s("Cla&ve *"), txtClave), 0, 2);
    grid->addWidget(txtClave, 0, 3);
    grid->addWidget(caption(detail, s("Estatus"), cmbEstatus), 0, 4);
    grid->addWidget(cmbEstatus, 0, 5);
    grid->addWidget(caption(detail, s("N&ombre *"), txtNombre), 1, 0);
    grid->addWidget(txtNombre, 1, 1, 1, 5);
    grid->addWidget(caption(detail, s("&Horas"), txtHoras), 2, 0);
    grid->addWidget(txtHoras, 2, 1);
    grid->addWidget(caption(detail, s("Costo por &persona"), txtcosto), 2, 2);
    grid->addWidget(txtcosto, 2, 3);
    grid->addWidget(caption(detail, s("Capaci&dad"), txtCapacidad), 2, 4);
    grid->addWidget(txtCapacidad, 2, 5);
    grid->addWidget(caption(detail, s("Costo Total"), txtCostoTotal), 3, 0);
    grid->addWidget(txtCostoTotal, 3, 1);
    grid->addWidget(caption(detail, s("P&untaje"), txtPuntaje), 3, 2);
    grid->addWidget(txtPuntaje, 3, 3);
    grid->addWidget(caption(detail, s("Orden en tipo de curso"), txtOrdenTipoCurso), 3, 4);
    grid->addWidget(txtOrdenTipoCurso, 3, 5);
    auto *syllabus = new QHBoxLayout;
    syllabus->addWidget(txtTemario);
    syllabus->addWidget(btnTemario);
    grid->addWidget(caption(detail, s("Temario *"), btnTemario), 4, 0);
    grid->addLayout(syllabus, 4, 1, 1, 3);
    auto *stpsKey = new QHBoxLayout;
    stpsKey->addWidget(txtClaveSTPS);
    stpsKey->addWidget(new QLabel(s("Opcional"), detail));
    grid->addWidget(caption(detail, s("Clave STPS"), txtClaveSTPS), 4, 4);
    grid->addLayout(stpsKey, 4, 5);
    auto *internal = new QHBoxLayout;
    internal->addWidget(txtClaveTemarioInterno);
    internal->addWidget(txtNombreTemarioInterno, 1);
    internal->addWidget(btnTemarioInterno);
    grid->addWidget(caption(detail, s("Temario interno *"), btnTemarioInterno), 5, 0);
    grid->addLayout(internal, 5, 1, 1, 5);
    grid->addWidget(caption(detail, s("Ob&jetivo"), txtObjetivoCurso), 6, 0);
    grid->addWidget(txtObjetivoCurso, 6, 1, 1, 5);
    // Only the field columns stretch, so the captions in columns 0, 2 and 4 keep their natural
    // width.
    for (int column : {1, 3, 5})
        grid->setColumnStretch(column, 1);

    // Course type and thematic area are read-only. Their keys and names are filled through
    // btnTipoCurso and btnAreaTematica.
    auto *stps = named(new QGroupBox(s("Catalogos de la S.T.P.S."), detail), "grpCatalogosSTPS");
    txtIdTipoCurso = named(readOnly(new QLineEdit(stps)), "txtIdTipoCurso");
    txtIdTipoCurso->setMaximumWidth(100);
    txtTipoCurso = named(readOnly(new QLineEdit(stps)), "txtTipoCurso");
    btnTipoCurso = lookupButton(stps, "btnTipoCurso", s("tipo de curso"));
    txtClaveAreaTematica = named(readOnly(new QLineEdit(stps)), "txtClaveAreaTematica");
    txtClaveAreaTematica->setMaximumWidth(100);
    txtAreaTematica = named(readOnly(new QLineEdit(stps)), "txtAreaTematica");
    btnAreaTematica = lookupButton(stps, "btnAreaTematica", s("área temática"));
    auto *stpsGrid = new QGridLayout(stps);
    stpsGrid->addWidget(new QLabel(s("Tipo de curso *"), stps), 0, 0);
    stpsGrid->addWidget(txtIdTipoCurso, 0, 1);
    stpsGrid->addWidget(txtTipoCurso, 0, 2);
    stpsGrid->addWidget(btnTipoCurso, 0, 3);
    stpsGrid->addWidget(new QLabel(s("Área temática *"), stps), 1, 0);
    stpsGrid->addWidget(txtClaveAreaTematica, 1, 1);
    stpsGrid->addWidget(txtAreaTematica, 1, 2);
    stpsGrid->addWidget(btnAreaTematica, 1, 3);
    stpsGrid->setColumnStretch(2, 1);

    // Each flag gets its own button group, returned through grpStps, grpAutomatico and grpMatriz,
    // so the three yes/no choices are independent of one another.
    QGroupBox *stpsFlag = yesNoGroup(detail, s("Aplica el curso para los reportes a la S.T.P.S."), optSi, "optSi",
                                     optNo, "optNo", grpStps);
    QGroupBox *automaticFlag = yesNoGroup(detail, s("Curso Requerido para todos los puestos"), optAutSi, "optAutSi",
                                          optAutNo, "optAutNo", grpAutomatico);
    grpMatrizHabilidades = yesNoGroup(detail, s("Aplica el curso para la Matriz de Habilidades"), optMatrizSi,
                                      "optMatrizSi", optMatrizNo, "optMatrizNo", grpMatriz);
    grpMatrizHabilidades->setObjectName(s("grpMatrizHabilidades"));
    grpMatrizHabilidades->hide(); // the flag keeps its loaded value
    // Defaults until a record sets them: applies to the S.T.P.S. reports yes, required for all
    // positions yes, skills matrix no.
    optSi->setChecked(true);
    optAutSi->setChecked(true);
    optMatrizNo->setChecked(true);

    // The Actividad ISR combo is created empty here; nothing in this method adds items to it.
    grpActividad = named(new QGroupBox(s("Actividad ISR"), detail), "grpActividad");
    cmbActividad = named(new QComboBox(grpActividad), "cmbActividad");
    cmbActividad->setMinimumWidth(140);
    (new QHBoxLayout(grpActividad))->addWidget(cmbActividad);

    auto *flags = new QHBoxLayout;
    flags->addWidget(stpsFlag);
    flags->addWidget(automaticFlag);
    flags->addWidget(grpMatrizHabilidades);
    flags->addWidget(grpActividad);
    flags->addStretch();

    auto *column = new QVBoxLayout(detail);
    column->addLayout(grid);
    column->addWidget(stps);
    column->addLayout(flags);

    // Either field changing recomputes the total.
    connect(txtcosto, &QLineEdit::textChanged, this, &TCurso::CalculaCostoTotal);
    connect(txtCapacidad, &QLineEdit::textChanged, this, &TCurso::CalculaCostoTotal);
    // Each lookup button has its own click handler on the form.
    connect(btnTipoCurso, &QToolButton::clicked, this, &TCurso::btnTipoCursoClick);
    connect(btnAreaTematica, &QToolButton::clicked, this, &TCurso::btnAreaTematicaClick);
    connect(btnTemario, &QToolButton::clicked, this, &TCurso::btnTemarioClick);
    connect(btnTemarioInterno, &QToolButton::clicked, this, &TCurso::btnTemarioInternoClick);
    return detail;
}

} // namespace capa
