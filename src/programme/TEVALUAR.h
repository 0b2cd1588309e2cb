#pragma once

#include "data/ResultSet.h"
#include "framework/TForm.h"

class QLabel;
class QModelIndex;
class QPushButton;

namespace capa {

class StandardMenu;
class TArrayBrowse;
class clsConexion;
struct ScreenContext;

// "Captura de las Evaluaciones al Curso": one filled-in questionnaire at a time for a chosen scheduled
// course. The grid lists the company's questions under their element, with one column per rating of
// the scale; a click chooses a question's rating (a second click on it leaves the question without
// one). "Guardar Evaluación" (option K1) stores the whole questionnaire at once and may print it;
// a stored evaluation is neither changed nor deleted here.
class TEVALUAR : public TForm {
    Q_OBJECT
public:
    explicit TEVALUAR(ScreenContext &context, QWidget *parent = nullptr);

    // Set by the opener; the screen does not read them.
    QString programacion;
    QString tipo;

    TArrayBrowse *grid() const { return arrayPreguntas; }
    // The mark a chosen rating cell shows.
    static QString chosenMark() { return QStringLiteral("✔"); }
    // The rating id column `column` of the grid stands for; 0 for the question columns.
    qlonglong ratingOfColumn(int column) const;

protected:
    void FormInitialize() override;

private slots:
    void btnBuscarProgramacionClick();
    void btnLimpiarClick();
    void btnGuardarClick();
    void btnSalirClick();
    void cellClicked(const QModelIndex &index);

private:
    void CreateForm();
    clsConexion *connection();
    void buildGrid();
    bool resetAnswers();
    void showCourse();
    void setRows(const QList<Row> &rows, int current);

    ScreenContext &m_context;
    StandardMenu *m_menu;
    QList<qlonglong> m_ratings; // the rating ids, in column order
    QList<Row> m_rows;

    QLabel *lblProgramacion;
    QLabel *lblCurso;
    QLabel *lblNombreCurso;
    QLabel *lblLugar;
    QLabel *lblFechaI;
    QLabel *lblFechaF;
    QLabel *lblInstructor;
    QLabel *lblAsistentes;
    QLabel *lblEvaluaciones;
    TArrayBrowse *arrayPreguntas;
    QPushButton *btnBuscarProgramacion;
    QPushButton *btnLimpiar;
    QPushButton *btnGuardar;
    QPushButton *btnSalir;
};

} // namespace capa
