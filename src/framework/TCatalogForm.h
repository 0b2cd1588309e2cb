#pragma once

#include "data/CatalogWrites.h"
#include "data/ResultSet.h"
#include "framework/OptionPermissions.h"
#include "framework/TArrayBrowse.h"
#include "framework/TForm.h"

#include <QList>

class QCheckBox;
class QGroupBox;
class QHBoxLayout;
class QLineEdit;
class QPushButton;

namespace capa {

class StandardMenu;
class TMaskedInput;
struct ScreenContext;

// The pattern of the catalog screens: the company's records in a list above a detail group, and the
// buttons "Nuevo", "Guardar", "Eliminar", "Imprimir" and "Salir" in the group "Opciones", with the
// shared menu. A record is new while its id field is empty: "Guardar" then inserts, otherwise it
// updates. After every change the list is read again from the database, so what is shown is what was
// stored. A screen supplies what differs: its detail controls, its list, its service calls, its option
// table.
//
// Keyboard: Enter in a one-line field moves to the next field, Escape closes the screen, the buttons
// carry mnemonics, and the tab order runs list, detail, buttons.
class TCatalogForm : public TForm {
    Q_OBJECT
public:
    TCatalogForm(ScreenContext &context, QWidget *parent = nullptr);
    ~TCatalogForm() override;

    TArrayBrowse *list() const { return m_list; }
    // True while the detail holds no stored record (its id field is empty, or shows the layout's newIdText).
    bool isNew() const;

protected:
    // What a catalog declares, from its constructor once its detail controls exist.
    struct CatalogLayout {
        QString objectName; // the class name ("TCurso")
        QString caption;    // the window title before the company name is known
        QString listName;   // the list's control name ("arrayCursos")
        QList<BrowseColumn> columns;
        QWidget *header = nullptr;       // shown above the list, when given
        QGroupBox *detail = nullptr;     // the detail group, with the screen's own fields
        QLineEdit *idField = nullptr;    // empty means a new record
        QString newIdText;               // what the id field shows for a new record ("0"), when not empty
        int keyColumn = 1;               // list column that identifies a record by its key
        QLineEdit *keyField = nullptr;   // the detail field holding that key
        bool offersAllCompanies = false; // the box "Guardar para todas las empresas"
    };
    void setUpCatalog(const CatalogLayout &layout);
    // A button of the screen's own in the group "Opciones", placed before "Salir".
    QPushButton *addOptionButton(const char *name, const QString &caption);
    // The masked inputs checked before a save (their problem stops it with a message).
    void setInputs(const QList<TMaskedInput *> &inputs) { m_inputs = inputs; }

    // --- What each catalog supplies.
    virtual QList<Row> loadList() = 0;
    // Empties the detail fields (Limpiar).
    virtual void clearDetail() = 0;
    // Fills the detail from the record of list row `row`.
    virtual void showRecord(int row) = 0;
    // The screen's own checks before saving; each failure shows one message and answers false.
    virtual bool checkRecord() = 0;
    // Stores the detail: for the current company, or for every company when `allCompanies`. Shows its
    // own messages for each company; answers true when something was stored.
    virtual bool saveRecord(bool allCompanies) = 0;
    virtual QString savedMessage() const { return QStringLiteral("Datos guardados"); }
    // Deletes the record shown, once the user confirmed; shows its own refusals and answers false.
    virtual bool deleteRecord() = 0;
    virtual QString deletedMessage() const { return QStringLiteral("Datos Borrados"); }
    // What "Eliminar" says when no stored record is shown.
    // The duplicate rule of the hand-keyed catalogues: a new value may not begin a value the list already
    // holds in `column` (trimmed). Shows `message` and answers false when it does.
    bool refusesListedPrefix(int column, const QString &value, const QString &message);
    // Shows what a guarded deletion's refusal or failure means to the user; true when it deleted.
    bool deletionDone(CatalogDeletion outcome, const QString &inUseMessage);
    virtual QString noRecordMessage() const { return QStringLiteral("Debe seleccionar un registro a eliminar."); }
    virtual void printCatalog() = 0;
    // The option table: which option enables which control.
    virtual OptionPermissions optionTable() const = 0;

    void FormInitialize() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

    ScreenContext &context() const { return m_context; }
    // The opener's connection when it handed one over, else one of the screen's own.
    clsConexion *connection();
    // Called when "Nuevo" has cleared the detail.
    virtual void newRecord() {}
    QCheckBox *allCompaniesBox() const { return chkTodasE; }
    // Reads the list again and shows the record with `key` (in the key column), else the current row.
    void reloadList(const QString &key = {});

protected slots:
    void btnNuevoClick();
    void btnGuardarClick();
    void btnEliminarClick();
    void btnImprimirClick();
    void btnSalirClick();

private:
    void onCurrentRowChanged(int row);
    void loadRow(int row);
    void applyPermissions();

    ScreenContext &m_context;
    CatalogLayout m_layout;
    QList<TMaskedInput *> m_inputs;
    StandardMenu *m_menu;
    TArrayBrowse *m_list;
    QGroupBox *grpOpciones;
    QHBoxLayout *m_options;
    bool m_reloading = false;

protected:
    QPushButton *btnNuevo;
    QPushButton *btnGuardar;
    QPushButton *btnEliminar;
    QPushButton *btnImprimir;
    QPushButton *btnSalir;
    QCheckBox *chkTodasE;
};

} // namespace capa
