#pragma once

#include "data/ResultSet.h"
#include "framework/TArrayBrowse.h"
#include "framework/TForm.h"

#include <QHash>
#include <QList>
#include <QString>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace capa {

struct ScreenContext;

// One result a lookup hands to its opener: the value of `column` of the chosen row, through
// `picture` when one is given ("99999999"); `whenCancelled` is what "Salir" leaves in it.
struct LookupResult {
    QString name; // "vId", "vClave", "vNombre", "vCodigo"…
    int column = 0;
    QString picture = {};
    QString whenCancelled = {};
};

// The base of the lookup dialogs: a modal pick-list over an array browse (filter bar, sorting by the
// headers, a row selector), "Aceptar" and "Salir". "Aceptar", a double click or Enter copy the
// results from the row selected in the filtered, sorted view; "Salir" or Escape leave the cancelled
// values, and so does "Aceptar" with no row to take. The opener reads the results once exec()
// returns: vId, vClave and vNombre, or any result by name.
//
// A member declares its caption, columns and results in its constructor (setUp) and loads its rows
// in CargaDatos, which runs once when the dialog initialises.
class TLookupDialog : public TForm {
    Q_OBJECT
public:
    TLookupDialog(ScreenContext &context, QWidget *parent = nullptr);

    QString vId;
    QString vClave;
    QString vNombre;
    // A declared result by name; empty text for a name the member does not declare.
    QString value(const QString &name) const { return m_results.value(name); }

    TArrayBrowse *browse() const { return arreglo; }

protected:
    // `title`: a heading over the list; none when empty.
    void setUp(const QString &objectName, const QString &caption, const QString &title,
               const QList<BrowseColumn> &columns, const QList<LookupResult> &results);
    // The rows of the list, each a list of column values in column order.
    virtual QList<Row> CargaDatos() = 0;
    void FormInitialize() override;
    void reject() override; // Escape, as "Salir"

    ScreenContext &context() const { return m_context; }
    // The opener's connection when it handed one over, else one of the dialog's own.
    clsConexion *connection();
    // Room above the list for a member's own controls (an option group).
    QVBoxLayout *topArea() const { return m_top; }

private slots:
    void btnAceptarClick();
    void btnSalirClick();
    void arregloDblClick();

private:
    void setResults(int row);

    ScreenContext &m_context;
    QList<LookupResult> m_declared;
    QHash<QString, QString> m_results;
    QLabel *lblTitulo;
    QVBoxLayout *m_top;
    TArrayBrowse *arreglo;
    QPushButton *btnAceptar;
    QPushButton *btnSalir;
};

} // namespace capa
