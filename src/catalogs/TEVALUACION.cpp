/*
 * Builds and runs one screen for four sets of company evaluation data: the elements, the rating
 * scale, the questions of the element picked in a combo, and the header and footer of the printed
 * form. CreateForm lays out the widgets and wires the signals. FormInitialize then loads each set
 * through the data functions, applies options D2–D4 and disables the three detail groups. Choosing
 * a list row fills its detail group and enables it. New clears the group, and for elements and
 * ratings it shows the "all companies" checkbox. Save and Delete call the data layer, turn the
 * WriteOutcome into a message through shown() and reload the list. m_elements feeds both the
 * element list and cmbTipo, so each element write rebuilds both.
 */
#include "catalogs/TEVALUACION.h"

#include "data/Evaluations.h"
#include "data/clsConexion.h"
#include "framework/CatalogWidgets.h"
#include "framework/MaskedInputs.h"
#include "framework/MessageService.h"
#include "framework/OptionPermissions.h"
#include "framework/ReportOutput.h"
#include "framework/ScreenContext.h"
#include "framework/StandardMenu.h"
#include "framework/TArrayBrowse.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <array>
#include <tuple>

namespace capa {

using namespace widgets;
using namespace Qt::Literals::StringLiterals;

namespace {

// The last item of cmbTipo, with data 0. cmbTipoChanged and btnGuardaPClick recognise it by its
// text, not by its data.
const QString noElement = u"NINGUNA"_s;
// Caption of all four "all companies" checkboxes. The element and rating ones become visible only
// after New, and the question one never does.
const QString allCompanies = u"Guardar para todas las empresas"_s;
// Shown by shown() for WriteOutcome::Missing, whatever catalogue was written.
const QString missingRecord = u"El registro ya no existe: otra estación lo eliminó."_s;

// A catalogue's rows as its list shows them, or the placeholder row "0" when the company has none.
QList<Row> listed(const ResultSet &records, const QStringList &columns)
{
    // When the company has records, only the named columns are passed to the list, in the order
    // given.
    if (!records.isEmpty())
        return records.project(columns);
    // The placeholder has 0 in the first cell and one empty string per remaining column. For the
    // three question columns it is {0, "", ""}, so choosing it puts "0" in the id field, which
    // later reads as id 0.
    Row placeholder{0};
    for (int i = 1; i < columns.size(); ++i)
        placeholder << QString();
    return {placeholder};
}

// One catalogue's box: its list above, its detail group and buttons below.
QGroupBox *catalogueBox(QWidget *parent, const char *name, const QString &title, QWidget *above, TArrayBrowse *list,
                        QGroupBox *detail, const QList<QPushButton *> &buttons)
{
    // The list sits between the optional widget above it and the bottom row. Its stretch of 1
    // gives it the spare height.
    auto *box = named(new QGroupBox(title, parent), name);
    auto *layout = new QVBoxLayout(box);
    if (above)
        layout->addWidget(above);
    // The stretch makes the list, not the detail row, grow when the box grows taller.
    layout->addWidget(list, 1);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(detail, 1);
    auto *column = new QVBoxLayout;
    for (QPushButton *b : buttons)
        column->addWidget(b);
    // The stretch pushes the buttons to the top of their column, beside the detail group.
    column->addStretch();
    bottom->addLayout(column);
    layout->addLayout(bottom);
    return box;
}

// A caption and its field side by side on row `row` of a detail grid, from `column`.
void addPair(QGridLayout *grid, int row, const QString &text, QWidget *field, int column = 0)
{
    // The caption is parented to the field's own parent, so it lands in the same detail group as
    // the field.
    grid->addWidget(caption(field->parentWidget(), text, field), row, column);
    grid->addWidget(field, row, column + 1);
}

// A catalogue's four buttons, named as the option table knows them.
std::array<QPushButton *, 4> catalogueButtons(QWidget *parent, const std::array<const char *, 4> &names,
                                              const QString &newCaption)
{
    // The names are taken in the order new, save, delete, print, all 80 wide. The callers'
    // std::tie depends on that order.
    return {actionButton(parent, names[0], newCaption, 80), actionButton(parent, names[1], u"Guardar"_s, 80),
            actionButton(parent, names[2], u"Eliminar"_s, 80), actionButton(parent, names[3], u"Imprimir"_s, 80)};
}

// Returns a group titled "Datos" and writes its new grid into *grid. This lets CreateForm reuse
// one variable for each detail group in turn.
QGroupBox *detailGroup(QWidget *parent, const char *name, QGridLayout **grid)
{
    auto *group = named(new QGroupBox(u"Datos"_s, parent), name);
    *grid = new QGridLayout(group);
    return group;
}

} // namespace

// Only builds and wires the widgets. No data is read until FormInitialize.
TEVALUACION::TEVALUACION(ScreenContext &context, QWidget *parent) : TForm(context.messages, parent), m_context(context)
{
    CreateForm();
}

void TEVALUACION::CreateForm()
{
    setObjectName(u"TEVALUACION"_s);
    setWindowTitle(u"Evaluación a Curso"_s);
    // A dialog with only a title and a close button in its frame.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // The menu's bar is placed on the main layout further down, above every box.
    m_menu = new StandardMenu(this, m_context.messages, m_context.helpFolder);
    // Reassigned by each detailGroup call, so each block's addPair calls must follow its own
    // detailGroup.
    QGridLayout *g = nullptr;

    // Elements.
    arrayTipos =
        choiceList(this, "arrayTipos", {{u"Id"_s, u"99999999"_s, false, 70}, {u"Elemento"_s, {}, false, 220}}, 110);
    // The element detail holds only the id, the name and the "all companies" checkbox.
    grpTipo = detailGroup(this, "grpTipo", &g);
    txtIdT = idField(grpTipo, "txtIdT");
    txtTipo = lineEdit(grpTipo, "txtTipo", kEvaluationElementLength);
    chkTodasT = named(new QCheckBox(allCompanies, grpTipo), "chkTodasT");
    addPair(g, 0, u"Id"_s, txtIdT);
    addPair(g, 1, u"&Elemento"_s, txtTipo);
    g->addWidget(chkTodasT, 2, 1);
    // std::tuple_cat turns the std::array into a std::tuple, which std::tie can unpack into the
    // four members.
    std::tie(btnNuevoT, btnGuardarT, btnBorrarT, btnImpTipos) =
        std::tuple_cat(catalogueButtons(this, {"btnNuevoT", "btnGuardarT", "btnBorrarT", "btnImpTipos"}, u"Nuevo"_s));
    QGroupBox *elementsBox = catalogueBox(this, "grpElementos", u"Catalogo de Elementos a Evaluar"_s, nullptr,
                                          arrayTipos, grpTipo, {btnNuevoT, btnGuardarT, btnBorrarT, btnImpTipos});

    // Ratings.
    arrayCalificaciones = choiceList(this, "arrayCalificaciones",
                                     {{u"Id"_s, u"99999999"_s, true, 0},
                                      {u"Orden"_s, u"99999"_s, false, 50},
                                      {u"Nombre"_s, {}, false, 150},
                                      {u"Imagen"_s, {}, true, 0},
                                      {u"Valor"_s, {}, false, 60}},
                                     110);
    grpCalificacion = detailGroup(this, "grpCalificacion", &g);
    txtIdC = idField(grpCalificacion, "txtIdC");
    // TNumberEdit takes a caption and a mask. Its problem() text is checked before a rating is
    // saved.
    txtOrdenC = named(new TNumberEdit(u"Orden"_s, u"99999"_s, grpCalificacion), "txtOrdenC");
    txtNombreC = lineEdit(grpCalificacion, "txtNombreC", kEvaluationRatingLength);
    txtImagenC = lineEdit(grpCalificacion, "txtImagenC", kEvaluationImageLength);
    txtImagenC->hide(); // kept as loaded: the image is not edited here
    txtValorC = named(new TNumberEdit(u"Valor"_s, u"9999.99"_s, grpCalificacion), "txtValorC");
    chkTodasC = named(new QCheckBox(allCompanies, grpCalificacion), "chkTodasC");
    addPair(g, 0, u"Id"_s, txtIdC);
    addPair(g, 1, u"&Orden"_s, txtOrdenC);
    addPair(g, 2, u"&Nombre"_s, txtNombreC);
    addPair(g, 3, u"&Valor"_s, txtValorC);
    // The checkbox sits in the field column, under Valor.
    g->addWidget(chkTodasC, 4, 1);
    std::tie(btnNuevaC, btnGuardarC, btnEliminarC, btnImpCalificaciones) = std::tuple_cat(
        catalogueButtons(this, {"btnNuevaC", "btnGuardarC", "btnEliminarC", "btnImpCalificaciones"}, u"Nueva"_s));
    QGroupBox *ratingsBox =
        catalogueBox(this, "grpCalificaciones", u"Catalogo de Calificaciones"_s, nullptr, arrayCalificaciones,
                     grpCalificacion, {btnNuevaC, btnGuardarC, btnEliminarC, btnImpCalificaciones});

    // Questions of the element chosen in the combo.
    cmbTipo = named(new QComboBox(this), "cmbTipo");
    arrayPreguntas = choiceList(
        this, "arrayPreguntas",
        {{u"Id"_s, u"99999999"_s, true, 0}, {u"Orden"_s, u"99999"_s, false, 50}, {u"Pregunta"_s, {}, false, 520}}, 120);
    grpPregunta = detailGroup(this, "grpPregunta", &g);
    txtIdP = idField(grpPregunta, "txtIdP");
    txtOrdenP = named(new TNumberEdit(u"Orden"_s, u"99999"_s, grpPregunta), "txtOrdenP");
    txtPregunta = multiLine(grpPregunta, "txtPregunta", 2);
    chkTodasP = named(new QCheckBox(allCompanies, grpPregunta), "chkTodasP");
    chkTodasP->hide(); // questions are saved for this company only
    addPair(g, 0, u"Id"_s, txtIdP);
    // Orden goes on row 0 beside the Id, in columns 2–3. The question text on row 1 then spans the
    // three columns after its caption.
    addPair(g, 0, u"O&rden"_s, txtOrdenP, 2);
    g->addWidget(caption(grpPregunta, u"&Pregunta"_s, txtPregunta), 1, 0);
    g->addWidget(txtPregunta, 1, 1, 1, 3);
    std::tie(bntNuevaP, btnGuardaP, btnBorraP, btnImpPreguntas) =
        std::tuple_cat(catalogueButtons(this, {"bntNuevaP", "btnGuardaP", "btnBorraP", "btnImpPreguntas"}, u"Nueva"_s));
    // The combo and its caption are wrapped in one widget so that catalogueBox can place them
    // above the question list.
    auto *combo = new QWidget(this);
    auto *comboRow = new QHBoxLayout(combo);
    comboRow->setContentsMargins(0, 0, 0, 0);
    comboRow->addWidget(caption(combo, u"&Tipo de pregunta"_s, cmbTipo));
    comboRow->addWidget(cmbTipo, 1);
    QGroupBox *questionsBox = catalogueBox(this, "grpPreguntas", u"Catalogo de Preguntas"_s, combo, arrayPreguntas,
                                           grpPregunta, {bntNuevaP, btnGuardaP, btnBorraP, btnImpPreguntas});

    // Header and footer of the printed form.
    auto *form = named(new QGroupBox(u"Formato Evaluación"_s, this), "grpFormato");
    txtEncabezado = multiLine(form, "txtEncabezado", 2);
    txtPie = multiLine(form, "txtPie", 2);
    chkTodasF = named(new QCheckBox(allCompanies, form), "chkTodasF");
    btnGuardarF = actionButton(form, "btnGuardarF", u"Guardar"_s, 80);
    auto *f = new QGridLayout(form);
    f->addWidget(caption(form, u"Encabe&zado"_s, txtEncabezado), 0, 0);
    f->addWidget(txtEncabezado, 0, 1);
    f->addWidget(caption(form, u"P&ie de página"_s, txtPie), 1, 0);
    f->addWidget(txtPie, 1, 1);
    f->addWidget(chkTodasF, 2, 1);
    // The header and footer have a single Save button, at row 0 beside the header.
    f->addWidget(btnGuardarF, 0, 2);

    btnSalir = actionButton(this, "btnSalir", u"&Salir"_s, 80);
    auto *top = new QHBoxLayout;
    top->addWidget(elementsBox, 1);
    top->addWidget(ratingsBox, 1);
    auto *bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(btnSalir);
    // Elements and ratings share the top row, with the questions, the form text and the exit row
    // below them.
    auto *main = new QVBoxLayout(this);
    main->setMenuBar(m_menu->menuBar());
    main->addLayout(top, 1);
    main->addWidget(questionsBox, 1);
    main->addWidget(form);
    main->addLayout(bottom);

    // A change of current row refills the matching detail group from that list's array.
    connect(arrayTipos, &TArrayBrowse::currentRowChanged, this, &TEVALUACION::elementChosen);
    connect(arrayCalificaciones, &TArrayBrowse::currentRowChanged, this, &TEVALUACION::ratingChosen);
    connect(arrayPreguntas, &TArrayBrowse::currentRowChanged, this, &TEVALUACION::questionChosen);
    // The combo's index drives the question list. loadElementCombo blocks these signals while it
    // rebuilds the combo.
    connect(cmbTipo, &QComboBox::currentIndexChanged, this, &TEVALUACION::cmbTipoChanged);
    connect(btnNuevoT, &QPushButton::clicked, this, &TEVALUACION::btnNuevoTClick);
    connect(btnGuardarT, &QPushButton::clicked, this, &TEVALUACION::btnGuardarTClick);
    connect(btnBorrarT, &QPushButton::clicked, this, &TEVALUACION::btnBorrarTClick);
    // Each print button passes its own listing procedure to printCatalogListing.
    connect(btnImpTipos, &QPushButton::clicked, this, [this] { print(u"capaCatalogoCategoriaDePreguntas"_s); });
    connect(btnNuevaC, &QPushButton::clicked, this, &TEVALUACION::btnNuevaCClick);
    connect(btnGuardarC, &QPushButton::clicked, this, &TEVALUACION::btnGuardarCClick);
    connect(btnEliminarC, &QPushButton::clicked, this, &TEVALUACION::btnEliminarCClick);
    connect(btnImpCalificaciones, &QPushButton::clicked, this, [this] { print(u"capaCatalogoCalificaciones"_s); });
    connect(bntNuevaP, &QPushButton::clicked, this, &TEVALUACION::bntNuevaPClick);
    connect(btnGuardaP, &QPushButton::clicked, this, &TEVALUACION::btnGuardaPClick);
    connect(btnBorraP, &QPushButton::clicked, this, &TEVALUACION::btnBorraPClick);
    connect(btnImpPreguntas, &QPushButton::clicked, this, [this] { print(u"capaCatalogoPreguntas"_s); });
    connect(btnGuardarF, &QPushButton::clicked, this, &TEVALUACION::btnGuardarFClick);
    connect(btnSalir, &QPushButton::clicked, this, &QWidget::close);
    setGeometry(220, 10, 770, 720);
}

// Every load and write below dereferences this result.
clsConexion *TEVALUACION::connection()
{
    return connectionTo(m_context.backend);
}

// Order matters: loadElementCombo reads the m_elements that loadElements just filled. On the first
// call the combo has no current data, so it ends on NINGUNA and no questions are loaded until an
// element is picked.
void TEVALUACION::FormInitialize()
{
    loadElements();
    loadElementCombo();
    loadRatings();
    loadFormText();
    // Each option code governs its catalogue's four buttons. btnGuardarF and btnSalir are in no
    // rule, so they stay enabled.
    const OptionPermissions table({{{u"D2"_s}, {btnNuevoT, btnGuardarT, btnBorrarT, btnImpTipos}},
                                   {{u"D3"_s}, {btnNuevaC, btnGuardarC, btnEliminarC, btnImpCalificaciones}},
                                   {{u"D4"_s}, {bntNuevaP, btnGuardaP, btnBorraP, btnImpPreguntas}}});
    // With no user object, every button in the table is disabled instead of being left as built.
    if (objUsuario) {
        table.apply(*objUsuario);
    } else {
        for (const OptionRule &rule : table.rules())
            for (QWidget *w : rule.controls)
                w->setEnabled(false);
    }
    if (!NombreEmpresa.isEmpty())
        setWindowTitle(windowTitle() + u" -- "_s + NombreEmpresa);
    // loadElements and loadRatings enabled grpTipo and grpCalificacion through elementChosen and
    // ratingChosen, so this must run after them. All three groups start disabled.
    for (QGroupBox *group : {grpTipo, grpCalificacion, grpPregunta})
        group->setEnabled(false);
}

// Compares text.size() in UTF-16 units. For example, length 5 with "abcdef" (6) gives the message
// naming `caption` and 5, while "abcde" gives an empty string.
QString TEVALUACION::tooLong(const QString &caption, const QString &text, int length)
{
    if (text.size() <= length)
        return {};
    return u"El campo \"%1\" admite como máximo %2 caracteres."_s.arg(caption).arg(length);
}

// Done returns true. Missing, Taken and InUse stop with their texts and return false. Failed
// returns false with no message from here.
bool TEVALUACION::shown(const WriteOutcome &outcome, const QString &inUse, const QString &taken)
{
    switch (outcome.kind) {
    case WriteOutcome::Done:
        return true;
    case WriteOutcome::Missing:
        messages().stop(missingRecord);
        break;
    case WriteOutcome::Taken:
        messages().stop(taken);
        break;
    case WriteOutcome::InUse:
        messages().stop(inUse);
        break;
    case WriteOutcome::Failed:
        break; // reported
    }
    return false;
}

// One message per company, with the code trimmed. For example, code "01  " and name "Norte" give
// "…empresa 01-Norte."
void TEVALUACION::confirmSaved(const QList<CompanyName> &companies)
{
    for (const CompanyName &company : companies)
        messages().information(u"Datos guardados para la empresa %1-%2."_s.arg(company.code.trimmed(), company.name));
}

void TEVALUACION::print(const QString &procedure)
{
    printCatalogListing(m_context, procedure);
}

// --- Elements.

void TEVALUACION::loadElements()
{
    // Kept in a member because loadElementCombo builds the combo from these same records.
    m_elements = evaluationElements(*connection(), Empresa);
    arrayTipos->setArray(listed(m_elements, {u"idtipo"_s, u"tipo"_s}));
    // Refills the detail from whatever row the list now has current. A current row of -1 gives
    // empty fields.
    elementChosen(arrayTipos->currentRow());
}

void TEVALUACION::loadElementCombo()
{
    // Remembers the chosen element id so that the rebuilt combo can select it again.
    const QVariant current = cmbTipo->currentData();
    // Without the blocker, clear, addItem and setCurrentIndex would fire cmbTipoChanged and reload
    // the questions mid-rebuild.
    QSignalBlocker block(cmbTipo);
    cmbTipo->clear();
    for (const RowView e : m_elements.records())
        cmbTipo->addItem(e.trimmed(u"tipo"_s), e.integer(u"idtipo"_s));
    cmbTipo->addItem(noElement, qlonglong(0));
    // If the remembered id is still present it is selected again. Otherwise the combo falls back
    // to the last item. For example, after element 7 is deleted findData gives -1 and NINGUNA is
    // selected.
    const int again = current.isValid() ? cmbTipo->findData(current) : -1;
    cmbTipo->setCurrentIndex(again >= 0 ? again : cmbTipo->count() - 1);
}

void TEVALUACION::elementChosen(int row)
{
    // A row of -1 gives an empty Row, whose value() calls yield invalid variants and so empty
    // text.
    const Row values = row >= 0 ? arrayTipos->array().value(row) : Row();
    txtIdT->setText(values.value(0).toString());
    txtTipo->setText(values.value(1).toString());
    // Choosing a row means editing that record: the checkbox is unchecked and hidden, so the save
    // goes to this company only.
    grpTipo->setEnabled(true);
    chkTodasT->setChecked(false);
    chkTodasT->hide();
}

void TEVALUACION::btnNuevoTClick()
{
    // An empty id becomes 0 when btnGuardarTClick converts it with toLongLong.
    txtIdT->clear();
    txtTipo->clear();
    grpTipo->setEnabled(true);
    chkTodasT->setChecked(false);
    // Shown only after New, so saving for all companies applies only to a new element.
    chkTodasT->show();
    txtTipo->setFocus();
}

void TEVALUACION::btnGuardarTClick()
{
    const QString tipo = txtTipo->text().trimmed();
    if (tipo.isEmpty()) {
        messages().stop(u"Debe indicar el nombre del elemento a evaluar."_s);
        return;
    }
    const QString taken = u"Ya existe un elemento a evaluar con ese nombre, indique otro por favor."_s;
    // The hidden check matters because chkTodasT is only hidden, not unchecked, by nothing but
    // elementChosen and New.
    if (!chkTodasT->isHidden() && chkTodasT->isChecked()) {
        const SaveForAll outcome = saveEvaluationElementForAll(*connection(), tipo);
        // On failure it returns without reloading or confirming.
        if (!outcome.ok)
            return;
        confirmSaved(outcome.saved);
    } else {
        const EvaluationElement element{txtIdT->text().trimmed().toLongLong(), tipo};
        // The element save has no in-use text. A duplicate name gives `taken`.
        if (!shown(saveEvaluationElement(*connection(), Empresa, element), {}, taken))
            return;
        confirmSaved({{Empresa, NombreEmpresa}});
    }
    // The combo is rebuilt too, so the questions block sees the renamed or new element.
    loadElements();
    loadElementCombo();
    messages().information(u"Datos guardados"_s);
}

void TEVALUACION::btnBorrarTClick()
{
    // Deletes by the id in the detail field. The placeholder row gives 0.
    const WriteOutcome outcome = deleteEvaluationElement(*connection(), Empresa, txtIdT->text().trimmed().toLongLong());
    if (!shown(outcome, u"No puede eliminar el tipo de pregunta porque esta asignado a una evaluacion"_s))
        return;
    loadElements();
    // After a delete the combo drops the element and may fall back to NINGUNA.
    loadElementCombo();
    messages().information(u"Tipo de Pregunta Eliminado"_s);
}

// --- Ratings.

void TEVALUACION::loadRatings()
{
    m_ratings = evaluationRatings(*connection(), Empresa);
    arrayCalificaciones->setArray(
        listed(m_ratings, {u"idcalificacion"_s, u"orden"_s, u"nombre"_s, u"imagen"_s, u"valor"_s}));
    // Refills the rating detail from the current row, as loadElements does for elements.
    ratingChosen(arrayCalificaciones->currentRow());
}

void TEVALUACION::ratingChosen(int row)
{
    const Row values = row >= 0 ? arrayCalificaciones->array().value(row) : Row();
    txtIdC->setText(values.value(0).toString());
    txtOrdenC->setText(values.value(1).toString());
    txtNombreC->setText(values.value(2).toString());
    txtImagenC->setText(values.value(3).toString());
    // A null Valor clears the field, since setValue is only given a real value.
    if (values.value(4).isNull())
        txtValorC->clear();
    else
        txtValorC->setValue(values.value(4));
    grpCalificacion->setEnabled(true);
    chkTodasC->setChecked(false);
    chkTodasC->hide();
}

void TEVALUACION::btnNuevaCClick()
{
    // The static_casts give the initializer list one element type. They compile because
    // TNumberEdit is a QLineEdit.
    for (QLineEdit *e : {static_cast<QLineEdit *>(txtIdC), static_cast<QLineEdit *>(txtOrdenC), txtNombreC, txtImagenC,
                         static_cast<QLineEdit *>(txtValorC)})
        e->clear();
    grpCalificacion->setEnabled(true);
    chkTodasC->setChecked(false);
    chkTodasC->show();
    txtOrdenC->setFocus();
}

void TEVALUACION::btnGuardarCClick()
{
    EvaluationRating rating;
    rating.id = txtIdC->text().trimmed().toLongLong();
    rating.nombre = txtNombreC->text().trimmed();
    // The image travels unchanged from the loaded row, or empty after New, because the field is
    // hidden.
    rating.imagen = txtImagenC->text();
    // Orden is checked before Valor, and focus moves to the first field whose problem() is not
    // empty.
    for (TNumberEdit *number : {txtOrdenC, txtValorC}) {
        if (const QString problem = number->problem(); !problem.isEmpty()) {
            messages().stop(problem);
            number->setFocus();
            return;
        }
    }
    if (rating.nombre.isEmpty()) {
        messages().stop(u"Debe indicar el nombre de la calificación."_s);
        return;
    }
    // Rounds the order to a whole number, for example 2.5 to 3.
    rating.orden = qRound64(txtOrdenC->value());
    // An empty Valor leaves rating.valor as EvaluationRating default-constructs it.
    if (!txtValorC->text().trimmed().isEmpty())
        rating.valor = txtValorC->value();
    const QString taken = u"Ya existe una calificación con ese nombre, indique otro por favor."_s;
    if (!chkTodasC->isHidden() && chkTodasC->isChecked()) {
        // The id is zeroed for the all-companies save even if the detail held an existing one.
        rating.id = 0;
        const SaveForAll outcome = saveEvaluationRatingForAll(*connection(), rating);
        if (!outcome.ok)
            return;
        confirmSaved(outcome.saved);
    } else {
        if (!shown(saveEvaluationRating(*connection(), Empresa, rating), {}, taken))
            return;
        confirmSaved({{Empresa, NombreEmpresa}});
    }
    loadRatings();
    messages().information(u"Datos guardados"_s);
}

void TEVALUACION::btnEliminarCClick()
{
    const WriteOutcome outcome = deleteEvaluationRating(*connection(), Empresa, txtIdC->text().trimmed().toLongLong());
    // The usedBy table picks the message: capa_evalprogra gives the "last rating" text, and any
    // other table the general one.
    if (!shown(outcome, outcome.usedBy == u"capa_evalprogra"_s
                            ? u"No puede eliminar la última calificación porque existen evaluaciones capturadas"_s
                            : u"No puede eliminar la calificacion porque esta asignada a una evaluacion"_s))
        return;
    loadRatings();
    messages().information(u"Calificacion Eliminada"_s);
}

// --- Questions.

void TEVALUACION::cmbTipoChanged(int index)
{
    // Ignores index -1 and NINGUNA. Choosing NINGUNA leaves the previous element's questions
    // listed.
    if (index < 0 || cmbTipo->itemText(index) == noElement)
        return;
    loadQuestions();
    // loadQuestions enabled the group through questionChosen, so it is disabled again here. It
    // stays so until a row is chosen or New is pressed.
    grpPregunta->setEnabled(false);
}

void TEVALUACION::loadQuestions()
{
    // Reads the element id stored as the current item's data.
    m_questions = evaluationQuestions(*connection(), Empresa, cmbTipo->currentData().toLongLong());
    arrayPreguntas->setArray(listed(m_questions, {u"idpregunta"_s, u"orden"_s, u"texto"_s}));
    questionChosen(arrayPreguntas->currentRow());
}

void TEVALUACION::questionChosen(int row)
{
    const Row values = row >= 0 ? arrayPreguntas->array().value(row) : Row();
    txtIdP->setText(values.value(0).toString());
    txtOrdenP->setText(values.value(1).toString());
    txtPregunta->setPlainText(values.value(2).toString());
    grpPregunta->setEnabled(true);
    // Questions have no all-companies save, so the checkbox stays hidden here as in CreateForm.
    chkTodasP->hide();
}

void TEVALUACION::bntNuevaPClick()
{
    // Unlike the other two New buttons, this one does not show a checkbox.
    txtIdP->clear();
    txtOrdenP->clear();
    txtPregunta->clear();
    grpPregunta->setEnabled(true);
    txtPregunta->setFocus();
}

void TEVALUACION::btnGuardaPClick()
{
    // Checks run in order: element, text, order filled, then the order's problem() and the text
    // length. The first failure stops the save.
    if (cmbTipo->currentText() == noElement) {
        messages().information(u"Debe indicar un tipo de pregunta."_s);
        return;
    }
    // The question is saved as typed. Only the emptiness check trims it.
    const QString text = txtPregunta->toPlainText();
    if (text.trimmed().isEmpty()) {
        messages().information(u"Debe escribir una pregunta."_s);
        return;
    }
    if (txtOrdenP->text().trimmed().isEmpty()) {
        messages().information(u"Debe indicar en que orden aparecera la pregunta."_s);
        return;
    }
    // Both texts are computed before the loop, and the first non-empty one is shown.
    for (const QString &problem : {txtOrdenP->problem(), tooLong(u"Pregunta"_s, text, kEvaluationQuestionLength)}) {
        if (!problem.isEmpty()) {
            messages().stop(problem);
            return;
        }
    }
    // Fields in order: question id (0 after New), element id from the combo, text, rounded order.
    const EvaluationQuestion question{txtIdP->text().trimmed().toLongLong(), cmbTipo->currentData().toLongLong(), text,
                                      qRound64(txtOrdenP->value())};
    // Passes an empty in-use text and no duplicate text.
    if (!shown(saveEvaluationQuestion(*connection(), Empresa, question), {}))
        return;
    confirmSaved({{Empresa, NombreEmpresa}});
    loadQuestions();
    messages().information(u"Datos guardados"_s);
}

void TEVALUACION::btnBorraPClick()
{
    // Counts the rows in the list. After an empty load the placeholder row is there.
    if (arrayPreguntas->rowCount() == 0) {
        messages().information(u"No existe nada que borrar."_s);
        return;
    }
    const WriteOutcome outcome =
        deleteEvaluationQuestion(*connection(), Empresa, txtIdP->text().trimmed().toLongLong());
    if (!shown(outcome, u"No puede eliminar la pregunta porque esta asignada a una evaluacion"_s))
        return;
    loadQuestions();
    messages().information(u"Pregunta Eliminada"_s);
}

// --- Header and footer.

void TEVALUACION::loadFormText()
{
    // Header and footer are loaded once, at FormInitialize, and the save does not reload them.
    const EvaluationFormText text = evaluationFormText(*connection(), Empresa);
    txtEncabezado->setPlainText(text.encabezado);
    txtPie->setPlainText(text.pie);
}

void TEVALUACION::btnGuardarFClick()
{
    const EvaluationFormText text{txtEncabezado->toPlainText(), txtPie->toPlainText()};
    // Both texts share kEvaluationFormTextLength. The header is checked first.
    for (const QString &problem : {tooLong(u"Encabezado"_s, text.encabezado, kEvaluationFormTextLength),
                                   tooLong(u"Pie de página"_s, text.pie, kEvaluationFormTextLength)}) {
        if (!problem.isEmpty()) {
            messages().stop(problem);
            return;
        }
    }
    // The checkbox is always visible here and is passed straight through as the all-companies
    // flag.
    const SaveForAll outcome = saveEvaluationFormText(*connection(), Empresa, text, chkTodasF->isChecked());
    if (!outcome.ok) {
        messages().stop(u"El encabezado y pie de página no pudieron ser guardados."_s);
        return;
    }
    // One identical message per company saved. For example, three companies give three messages.
    for (int i = 0; i < outcome.saved.size(); ++i)
        messages().information(u"Encabezado y pie de página guardados."_s);
}

} // namespace capa
