/*
 * Captures one course evaluation questionnaire against a scheduled course picked through the
 * programme lookup. FormInitialize builds the grid from the company's rating scale and questions,
 * keeping the rating ids in m_ratings and the grid's rows in m_rows, then marks the first rating
 * for every question. Clicks edit a copy of m_rows and push it back through setRows, so m_rows and
 * the grid hold the same answers. Saving turns each row into a question id and the rating id of
 * its marked column, stores them in one call, refreshes the course counts and resets the answers
 * for the next questionnaire.
 */
#include "programme/TEVALUAR.h"

#include "data/Evaluations.h"
#include "data/MDLOPERACION.h"
#include "data/ShownDate.h"
#include "data/TSQLQuery.h"
#include "data/clsConexion.h"
#include "framework/CatalogWidgets.h"
#include "framework/MessageService.h"
#include "framework/OptionPermissions.h"
#include "framework/ReportOutput.h"
#include "framework/ScreenContext.h"
#include "framework/StandardMenu.h"
#include "framework/TArrayBrowse.h"
#include "programme/TBusProgramaciones.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace capa {

using namespace widgets;
using namespace Qt::Literals::StringLiterals;

namespace {

// The grid's first columns: the hidden question id, its element and its text; the ratings follow.
constexpr int kFirstRatingColumn = 3;

} // namespace

TEVALUAR::TEVALUAR(ScreenContext &context, QWidget *parent) : TForm(context.messages, parent), m_context(context)
{
    CreateForm();
}

void TEVALUAR::CreateForm()
{
    setObjectName(u"TEVALUAR"_s);
    setWindowTitle(u"Captura de las Evaluaciones al Curso"_s);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    m_menu = new StandardMenu(this, m_context.messages, m_context.helpFolder);

    auto *course = named(new QGroupBox(u"Curso"_s, this), "grpCurso");
    btnBuscarProgramacion = actionButton(course, "btnBuscarProgramaciones", u"&Buscar Programación"_s, 120);
    // Starts with the caption "Programación", which btnGuardarClick treats the same as an empty
    // label: no programme chosen yet.
    lblProgramacion = named(new QLabel(u"Programación"_s, course), "lblProgramacion");
    lblCurso = named(new QLabel(course), "lblCurso");
    lblNombreCurso = valueLabel(course, "lblNombreCurso", 300);
    lblLugar = valueLabel(course, "lblLugar", 200);
    lblFechaI = valueLabel(course, "lblFechaI", 80);
    lblFechaF = valueLabel(course, "lblFechaF", 80);
    lblInstructor = valueLabel(course, "lblInstructor", 200);
    lblAsistentes = valueLabel(course, "lblAsistentes", 80);
    lblEvaluaciones = valueLabel(course, "lblEvaluaciones", 80);
    auto *g = new QGridLayout(course);
    g->addWidget(btnBuscarProgramacion, 0, 0);
    g->addWidget(lblProgramacion, 0, 1);
    g->addWidget(lblCurso, 0, 2, 1, 3);
    g->addWidget(new QLabel(u"Curso:"_s, course), 1, 0);
    g->addWidget(lblNombreCurso, 1, 1, 1, 4);
    g->addWidget(new QLabel(u"Lugar:"_s, course), 2, 0);
    g->addWidget(lblLugar, 2, 1, 1, 2);
    g->addWidget(new QLabel(u"Instructor:"_s, course), 2, 3);
    g->addWidget(lblInstructor, 2, 4);
    g->addWidget(new QLabel(u"Fecha Inicio:"_s, course), 3, 0);
    g->addWidget(lblFechaI, 3, 1);
    g->addWidget(new QLabel(u"Fecha Fin:"_s, course), 3, 2);
    g->addWidget(lblFechaF, 3, 3);
    g->addWidget(new QLabel(u"Asistentes:"_s, course), 4, 0);
    g->addWidget(lblAsistentes, 4, 1);
    g->addWidget(new QLabel(u"No. Evaluaciones capturadas"_s, course), 4, 2);
    g->addWidget(lblEvaluaciones, 4, 3);
    g->setColumnStretch(4, 1);

    auto *note = named(new QLabel(u"Revise bien su evaluación antes de guardarla, la evaluación no podra ser "
                                  u"modificada o eliminada."_s,
                                  this),
                       "lblNota");
    note->setStyleSheet(u"color: #b00000; font-weight: bold;"_s);
    auto *instruction =
        named(new QLabel(u"Dar click sobre la calificación deseada para cada pregunta."_s, this), "lblInstruccion");

    arrayPreguntas = named(new TArrayBrowse(this), "arrayPreguntas");
    arrayPreguntas->setFilterBarVisible(false);
    arrayPreguntas->setMinimumHeight(300);

    btnLimpiar = actionButton(this, "btnLimpiar", u"&Limpiar Valores"_s, 120);
    btnGuardar = actionButton(this, "btnGuardar", u"&Guardar Evaluación"_s, 120);
    btnSalir = actionButton(this, "btnSalir", u"&Salir"_s, 120);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton *b : {btnLimpiar, btnGuardar, btnSalir})
        buttons->addWidget(b);

    auto *main = new QVBoxLayout(this);
    main->setMenuBar(m_menu->menuBar());
    main->addWidget(course);
    main->addWidget(note);
    main->addWidget(instruction);
    main->addWidget(arrayPreguntas, 1);
    main->addLayout(buttons);

    connect(btnBuscarProgramacion, &QPushButton::clicked, this, &TEVALUAR::btnBuscarProgramacionClick);
    connect(btnLimpiar, &QPushButton::clicked, this, &TEVALUAR::btnLimpiarClick);
    connect(btnGuardar, &QPushButton::clicked, this, &TEVALUAR::btnGuardarClick);
    connect(btnSalir, &QPushButton::clicked, this, &TEVALUAR::btnSalirClick);
    // The view's clicked signal carries a view index; cellClicked maps its row through rowAt
    // before touching m_rows.
    connect(arrayPreguntas->view(), &QTableView::clicked, this, &TEVALUAR::cellClicked);
    resize(1000, 720);
}

clsConexion *TEVALUAR::connection()
{
    return connectionTo(m_context.backend);
}

void TEVALUAR::FormInitialize()
{
    // With a user, option K1 decides whether Guardar is usable; without one the button stays
    // disabled and nothing can be stored.
    if (objUsuario)
        OptionPermissions({{{u"K1"_s}, {btnGuardar}}}).apply(*objUsuario);
    else
        btnGuardar->setEnabled(false);
    // The grid must exist before resetAnswers, which reads m_rows and closes the screen when it is
    // empty.
    buildGrid();
    if (!NombreEmpresa.isEmpty())
        setWindowTitle(windowTitle() + u" -- "_s + NombreEmpresa);
    resetAnswers();
}

qlonglong TEVALUAR::ratingOfColumn(int column) const
{
    // Column 3 is the first rating: with three ratings, column 4 gives m_ratings[1], while column
    // 1 or column 6 falls outside and yields 0.
    const int index = column - kFirstRatingColumn;
    return index >= 0 && index < m_ratings.size() ? m_ratings.at(index) : 0;
}

void TEVALUAR::buildGrid()
{
    // Each rating of the scale becomes an 85-wide column headed by its trimmed name, in the order
    // the query returns, and m_ratings keeps the ids in that same order so ratingOfColumn can map
    // a column back to its id.
    const ResultSet ratings = evaluationRatings(*connection(), Empresa);
    QList<BrowseColumn> columns{
        {u"Id"_s, {}, true, 0}, {u"Referente a:"_s, {}, false, 160}, {u"Pregunta"_s, {}, false, 380}};
    m_ratings.clear();
    for (const RowView r : ratings.records()) {
        m_ratings << r.integer(u"idcalificacion"_s);
        columns << BrowseColumn{r.trimmed(u"nombre"_s), {}, false, 85};
    }
    arrayPreguntas->setColumns(columns);

    // The element's name heads only its first question.
    const ResultSet questions = evaluationGridQuestions(*connection(), Empresa);
    m_rows.clear();
    QString previous;
    bool first = true;
    for (const RowView q : questions.records()) {
        const QString element = q.trimmed(u"tipo"_s);
        // Elements A, A, B show as "A", blank, "B"; an element that comes back after a different
        // one is shown again, since only the previous row is compared. Every rating cell starts
        // empty.
        Row row{q.integer(u"idpregunta"_s), first || element != previous ? element : QString(), q.text(u"texto"_s)};
        for (int i = 0; i < m_ratings.size(); ++i)
            row << QString();
        m_rows << row;
        previous = element;
        first = false;
    }
    arrayPreguntas->setArray(m_rows);
}

void TEVALUAR::setRows(const QList<Row> &rows, int current)
{
    m_rows = rows;
    arrayPreguntas->setArray(m_rows);
    // A negative current skips selection, and scrolling happens only when the grid accepted the
    // row.
    if (current >= 0 && arrayPreguntas->setCurrentRow(current))
        arrayPreguntas->view()->scrollTo(arrayPreguntas->view()->currentIndex());
}

// Every question gets the first rating of the scale; false (and the screen closes) without questions.
bool TEVALUAR::resetAnswers()
{
    // The reject is queued, so it runs from the event loop after the current call, such as
    // FormInitialize, has returned.
    if (m_rows.isEmpty()) {
        messages().information(u"No existen preguntas en el catalogo."_s);
        QMetaObject::invokeMethod(this, &QDialog::reject, Qt::QueuedConnection);
        return false;
    }
    QList<Row> rows = m_rows;
    for (Row &row : rows) {
        for (int i = 0; i < m_ratings.size(); ++i)
            row[kFirstRatingColumn + i] = i == 0 ? chosenMark() : QString();
    }
    setRows(rows, 0);
    return true;
}

void TEVALUAR::cellClicked(const QModelIndex &index)
{
    const int column = index.column();
    // A negative row, like a click on the id, element or question column, is ignored.
    const int row = arrayPreguntas->rowAt(index.row());
    if (row < 0 || column < kFirstRatingColumn || column >= kFirstRatingColumn + m_ratings.size())
        return;
    QList<Row> rows = m_rows;
    Row &answer = rows[row];
    // Clicking the marked cell clears the question; clicking any other rating cell moves the mark
    // there, so a row holds at most one mark.
    const bool chosen = answer.at(column).toString() == chosenMark();
    for (int c = kFirstRatingColumn; c < kFirstRatingColumn + m_ratings.size(); ++c)
        answer[c] = QString();
    answer[column] = chosen ? QString() : chosenMark();
    // The edited copy replaces m_rows and the grid, and the clicked row stays current.
    setRows(rows, row);
}

void TEVALUAR::btnLimpiarClick()
{
    resetAnswers();
}

void TEVALUAR::btnBuscarProgramacionClick()
{
    TBusProgramaciones lookup(m_context, this);
    openModal(lookup);
    // Both labels take whatever the lookup left in vClave and vCurso; a blank key stops here,
    // leaving the course details as they were.
    lblProgramacion->setText(lookup.vClave);
    lblCurso->setText(lookup.vCurso);
    if (lblProgramacion->text().trimmed().isEmpty())
        return;
    showCourse();
}

void TEVALUAR::showCourse()
{
    const std::optional<EvaluationCourse> course = evaluationCourse(*connection(), Empresa, lblProgramacion->text());
    // An unknown programme gives a default-constructed course, so the labels are overwritten
    // rather than left showing the previous course.
    const EvaluationCourse c = course.value_or(EvaluationCourse());
    lblNombreCurso->setText(c.nombre);
    lblLugar->setText(c.lugar);
    lblFechaI->setText(shownDate(c.inicio));
    lblFechaF->setText(shownDate(c.fin));
    lblInstructor->setText(c.instructor);
    // Counts are padded on the left to eight characters: 12 shows as six spaces followed by 12.
    lblAsistentes->setText(QString::number(c.asistentes).rightJustified(8, u' '));
    lblEvaluaciones->setText(QString::number(c.evaluaciones).rightJustified(8, u' '));
}

void TEVALUAR::btnGuardarClick()
{
    const QString course = lblProgramacion->text().trimmed();
    if (course.isEmpty() || course == u"Programación"_s) {
        messages().information(u"Debe indicar una programación. Presione el boton 'BUSCAR'"_s);
        return;
    }
    if (!messages().noYes(u"¿Desea guardar la evaluacion?"_s))
        return;
    QList<EvaluationAnswer> answers;
    for (const Row &row : std::as_const(m_rows)) {
        // Each row gives its question id from the hidden column 0 and the rating id of its marked
        // column, or 0 when the question was left without a mark.
        EvaluationAnswer answer{row.at(0).toLongLong(), 0};
        for (int c = kFirstRatingColumn; c < kFirstRatingColumn + m_ratings.size(); ++c) {
            if (row.at(c).toString() == chosenMark())
                answer.idCalificacion = ratingOfColumn(c);
        }
        answers << answer;
    }
    // All answers go in one call; the returned number identifies the stored evaluation and is what
    // the print query receives.
    const qlonglong number = saveEvaluation(*connection(), Empresa, course, answers);
    if (number == 0)
        return; // reported; the answers stay for another try
    messages().information(u"Evaluación Guardada"_s);
    // Reloaded so the count of captured evaluations includes the one just saved.
    showCourse();
    // The print also needs an operations object in the context; without one the question is asked
    // but nothing prints.
    if (messages().yesNo(u"¿Desea imprimir la evaluacion?"_s) && m_context.oOperacion)
        printWithCompanyData(m_context, u"capaEvaluacionLleno.fr3"_s,
                             m_context.oOperacion->consultaEvaluacionLleno(course, number));
    // The programme stays chosen, so the next questionnaire for the same course can be captured
    // straight away.
    resetAnswers();
}

void TEVALUAR::btnSalirClick()
{
    close();
}

} // namespace capa
