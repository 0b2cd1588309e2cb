#pragma once

#include "data/ResultSet.h"
#include "framework/TForm.h"

#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QPushButton;

namespace capa {

class CourseHeader;
class clsConexion;
class TArrayBrowse;
class TSQLQuery;
struct ScreenContext;

// "Registro de Asistencia": whether each worker enrolled on a scheduled course attended, recorded for
// the selected worker or for all ("Todos") with one audit entry per save, and the attendance lists and
// sign-in sheets of the course. Options I1 (Guardar) and I2 (the "Lista" print); a rescheduled course
// chosen with "Buscar Programaciones" can be printed but not changed.
class TAsistencia : public TForm {
    Q_OBJECT
public:
    explicit TAsistencia(ScreenContext &context, QWidget *parent = nullptr);

    // Set by the opener before the screen initialises: the scheduled course to start on (its id as
    // text; empty: the user chooses one) and its name.
    QString IniciarConProgramacion;
    QString IniciarNombreCurso;

    CourseHeader *header() const { return m_header; }
    TArrayBrowse *list() const { return arrayTrabajadoresR; }

protected:
    void FormInitialize() override;

private slots:
    void btnBuscarProgramacionesClick();
    void btnGuardarClick();
    void btnSalirClick();

private:
    void CreateForm();
    clsConexion *connection();
    void loadWorkers();
    void updateSaveButton();
    // The prints: !chosen → the documented refusal, otherwise the report of `definition`.
    void print(const QString &definition, const std::function<std::unique_ptr<TSQLQuery>()> &query);

    ScreenContext &m_context;
    CourseHeader *m_header;
    ResultSet m_rows; // what the list shows, row for row
    bool m_saveAllowed = true;

    TArrayBrowse *arrayTrabajadoresR;
    QComboBox *cmbAsistio;
    QCheckBox *chkTodos;
    QPushButton *btnBuscarProgramaciones;
    QPushButton *btnGuardar;
    QPushButton *btnImprimirLista;
    QPushButton *btnImprimirNoAsistentes;
    QPushButton *btnFormatoBlanco;
    QPushButton *btnFormatoPreLleno;
    QPushButton *btnFormatoFinal;
    QPushButton *btnImprimirListaRH;
    QPushButton *btnSalir;
};

} // namespace capa
