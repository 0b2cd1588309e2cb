#pragma once

#include "data/ResultSet.h"
#include "data/WriteOutcome.h"
#include "framework/TForm.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace capa {

class StandardMenu;
class TArrayBrowse;
class TNumberEdit;
class clsConexion;
struct ScreenContext;

// "Evaluación a Curso": the company's evaluation catalogues on one screen — the elements evaluated
// (question categories), the rating scale, the questions of each element, and the header and footer
// printed on the form. Each catalogue browses with its detail disabled, edits a chosen row, or takes a
// new one; elements and ratings may be saved for every company lacking one of that name. Options D2
// (elements), D3 (ratings) and D4 (questions) govern each catalogue's buttons.
class TEVALUACION : public TForm {
    Q_OBJECT
public:
    explicit TEVALUACION(ScreenContext &context, QWidget *parent = nullptr);

    TArrayBrowse *elements() const { return arrayTipos; }
    TArrayBrowse *ratings() const { return arrayCalificaciones; }
    TArrayBrowse *questions() const { return arrayPreguntas; }

protected:
    void FormInitialize() override;

private slots:
    void btnNuevoTClick();
    void btnGuardarTClick();
    void btnBorrarTClick();
    void btnNuevaCClick();
    void btnGuardarCClick();
    void btnEliminarCClick();
    void bntNuevaPClick();
    void btnGuardaPClick();
    void btnBorraPClick();
    void btnGuardarFClick();
    void cmbTipoChanged(int index);

private:
    void CreateForm();
    clsConexion *connection();
    void loadElements();
    void loadElementCombo();
    void loadRatings();
    void loadQuestions();
    void loadFormText();
    void elementChosen(int row);
    void ratingChosen(int row);
    void questionChosen(int row);
    // Says what a refused write means; true when it was done.
    bool shown(const WriteOutcome &outcome, const QString &inUse, const QString &taken = {});
    // Says "Datos guardados para la empresa …" for each company saved.
    void confirmSaved(const QList<CompanyName> &companies);
    // Empty when `text` fits `length`; else what to tell about the field `caption`.
    static QString tooLong(const QString &caption, const QString &text, int length);
    void print(const QString &procedure);

    ScreenContext &m_context;
    StandardMenu *m_menu;
    ResultSet m_elements;
    ResultSet m_ratings;
    ResultSet m_questions;

    TArrayBrowse *arrayTipos;
    QGroupBox *grpTipo;
    QLineEdit *txtIdT;
    QLineEdit *txtTipo;
    QCheckBox *chkTodasT;
    QPushButton *btnNuevoT;
    QPushButton *btnGuardarT;
    QPushButton *btnBorrarT;
    QPushButton *btnImpTipos;

    TArrayBrowse *arrayCalificaciones;
    QGroupBox *grpCalificacion;
    QLineEdit *txtIdC;
    TNumberEdit *txtOrdenC;
    QLineEdit *txtNombreC;
    QLineEdit *txtImagenC;
    TNumberEdit *txtValorC;
    QCheckBox *chkTodasC;
    QPushButton *btnNuevaC;
    QPushButton *btnGuardarC;
    QPushButton *btnEliminarC;
    QPushButton *btnImpCalificaciones;

    QComboBox *cmbTipo;
    TArrayBrowse *arrayPreguntas;
    QGroupBox *grpPregunta;
    QLineEdit *txtIdP;
    TNumberEdit *txtOrdenP;
    QPlainTextEdit *txtPregunta;
    QCheckBox *chkTodasP;
    QPushButton *bntNuevaP;
    QPushButton *btnGuardaP;
    QPushButton *btnBorraP;
    QPushButton *btnImpPreguntas;

    QPlainTextEdit *txtEncabezado;
    QPlainTextEdit *txtPie;
    QCheckBox *chkTodasF;
    QPushButton *btnGuardarF;
    QPushButton *btnSalir;
};

} // namespace capa
