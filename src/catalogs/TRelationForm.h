#pragma once

#include "data/PositionCatalog.h"
#include "data/ResultSet.h"
#include "framework/TForm.h"

class QPushButton;

namespace capa {

class TArrayBrowse;
class TNumberEdit;
struct ScreenContext;

// The two screens that edit which courses each position requires, from either side: pick an owner (a
// course, or a position) in the upper list; the lower left list holds everything of the other side,
// the lower right one what the owner is related to. "Agregar >" and "Todos >>" relate, "< Quitar" and
// "<< Todos" undo; every change reloads the right list from the database. New requirements carry the
// hidden minimum grade (0). Neither screen restricts its buttons by permission.
//
// Keyboard: Enter or a double click in the left list adds the row, Escape closes, buttons carry mnemonics.
class TRelationForm : public TForm {
    Q_OBJECT
public:
    TArrayBrowse *owners() const { return m_owners; }
    TArrayBrowse *catalogue() const { return m_catalogue; }
    TArrayBrowse *related() const { return m_related; }

protected:
    enum class Owner {
        Course,   // TCURSOPUESTOS: a course, and the positions that require it
        Position, // TPUESTOCURSO: a position, and the courses it requires
    };
    TRelationForm(ScreenContext &context, Owner owner, QWidget *parent);
    void FormInitialize() override;

protected slots:
    void btnagregarClick();
    void btnAgregarTodosClick();
    void btnQuitarCursoClick();
    void btnQuitarTClick();
    void btnImprimirClick();
    void btnSalirClick();

private:
    void CreateForm();
    void ownerChanged();
    void reloadRelated();
    clsConexion *connection();
    // The chosen course's id and the chosen position's code, from whichever list holds each; empty
    // text when nothing is chosen.
    QString chosenCourseId() const;
    QString chosenCourseKey() const;
    QString chosenPosition() const;
    static QString chosen(const TArrayBrowse *list, const ResultSet &rows, const QString &column);
    bool isRelated(const QString &value) const;
    PositionCourse requirementOfRelatedRow(int row) const;
    void refuseAsDuplicate();

    ScreenContext &m_context;
    Owner m_owner;
    TArrayBrowse *m_owners;
    TArrayBrowse *m_catalogue;
    TArrayBrowse *m_related;
    // What each list shows, row for row, read by column name.
    ResultSet m_ownerRows, m_catalogueRows, m_relatedRows;

protected:
    QPushButton *btnagregar;
    QPushButton *btnAgregarTodos;
    QPushButton *btnQuitarCurso;
    QPushButton *btnQuitarT;
    QPushButton *btnImprimir;
    QPushButton *btnSalir;
    TNumberEdit *txtCalificacion;
};

} // namespace capa
