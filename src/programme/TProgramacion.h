#pragma once

#include "data/ResultSet.h"
#include "framework/TForm.h"

#include <QPointer>

class QCalendarWidget;
class QCheckBox;
class QLabel;
class QPushButton;
class QTabWidget;

namespace capa {

class TArrayBrowse;
class TCrystalPreview;
struct ScreenContext;

// The quick view of the programme, read only: per worker, the courses taken and how each went; per
// calendar month, the scheduled courses; and the filtered list of scheduled courses, printed.
class TProgramacion : public TForm {
    Q_OBJECT
public:
    explicit TProgramacion(ScreenContext &context, QWidget *parent = nullptr);

    // Unless "0" (or empty), the scheduled course whose details are shown at start.
    QString programacion;

    TArrayBrowse *workers() const { return arrayTrabajadores; }
    TArrayBrowse *courses() const { return arrayCursos; }
    TArrayBrowse *programme() const { return arrayProgramaciones; }
    // The last list print, while its window is open.
    TCrystalPreview *lastPreview() const;

protected:
    void FormInitialize() override;

private slots:
    void TrabajadorSelect();
    void CursoSelect();
    void tabChanged(int index);
    void chkFiltrarClick();
    void calendarChanged();
    void btnImprimirClick();

private:
    void CreateForm();
    void CargaProgramaciones(bool byCalendar);
    void LimpiaTrabajador();
    void LimpiaCurso();
    QString filterOf(int column) const;
    clsConexion *connection();

    ScreenContext &m_context;
    ResultSet m_workers, m_courses;
    QTabWidget *tabs;
    TArrayBrowse *arrayTrabajadores, *arrayCursos, *arrayProgramaciones;
    QLabel *lblCodigo, *lblNombre, *lblClaveDepto, *lblDepto, *lblPuesto, *lblEstatus;
    QLabel *lblCurso, *lblTipoCurso, *lblDuracion, *lblInicio, *lblFin, *lblCalificacion, *lblProgramacion,
        *lblAsistencia;
    QCalendarWidget *calendario;
    QCheckBox *chkFiltrar;
    QPushButton *btnImprimir, *btnSalir;
    // Cleared by Qt when the preview closes, also while this screen's own children are destroyed (a
    // slot on `destroyed` would then run on a half-destroyed screen).
    QPointer<TCrystalPreview> m_preview;
};

} // namespace capa
