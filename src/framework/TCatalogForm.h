#pragma once

#include "data/CatalogWrites.h"
#include "data/CompanyName.h"
#include "data/ResultSet.h"
#include "data/WriteOutcome.h"
#include "framework/CatalogField.h"
#include "framework/OptionPermissions.h"
#include "framework/TArrayBrowse.h"
#include "framework/TForm.h"

#include <QHash>
#include <QList>
#include <QVariantHash>

class QBoxLayout;
class QCheckBox;
class QGridLayout;
class QGroupBox;
class QLayout;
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
// stored. The window is titled with the caption, " -- " and the company's name.
//
// A screen declares its fields (CatalogField) and the base builds the detail group from them, clears,
// shows, collects and checks them, refuses a new key already listed, asks before deleting, confirms a
// save in each company and says what a refused write means. The screen supplies its list, its data
// calls, its option table, and code for what is its own.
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
        QWidget *header = nullptr; // shown above the list, when given
        // A screen that builds its own detail gives the group and its id and key fields; one that
        // declares `fields` below gives their names instead.
        QGroupBox *detail = nullptr;     // the detail group, with the screen's own fields
        QLineEdit *idField = nullptr;    // empty means a new record
        QString newIdText;               // what the id field shows for a new record ("0"), when not empty
        int keyColumn = 1;               // list column that identifies a record by its key
        QLineEdit *keyField = nullptr;   // the detail field holding that key
        bool offersAllCompanies = false; // the box "Guardar para todas las empresas"

        // --- A detail declared as fields: the base builds the group `detailName` titled `detailTitle`.
        QList<CatalogField> fields;
        QList<FieldGroup> groups; // where fields that name a group are laid out
        QString detailTitle = QStringLiteral("Datos");
        QString detailName = QStringLiteral("grpDatos");
        const char *idName = nullptr;  // the field whose emptiness (or newIdText) means a new record
        const char *keyName = nullptr; // the field holding the key of the key column
        // The record's columns the list shows, in order; empty shows the rows as loaded.
        QStringList listColumns;
        // A new record whose key equals (whole, trimmed, in any case) one in the key column is refused
        // with this message; empty: no such rule.
        QString duplicateMessage;
        // What the list shows when the company has no records (a row of its own, never a duplicate).
        Row emptyRow;
        QString requiredMessage = QStringLiteral("Los campos marcados con * son requeridos.");
        QString deleteQuestion = QStringLiteral("¿Desea Borrar el Registro?");
        // "Datos guardados para la empresa …" after saving in this company (always after a save for all).
        bool confirmSave = true;
        // "Guardar" stays disabled until "Nuevo" or a row is chosen.
        bool saveNeedsRecord = false;
    };
    // What a refused write says: per kind, and per referring table for InUse ("" for any table).
    struct RefusalTexts {
        QString missing;
        QString taken;
        QHash<QString, QString> inUse;
        QString failed; // said after the failure was reported; empty says nothing more
    };
    void setUpCatalog(const CatalogLayout &layout);
    // A button of the screen's own in the group "Opciones", placed before "Salir".
    QPushButton *addOptionButton(const char *name, const QString &caption);
    // The masked inputs checked before a save (their problem stops it with a message).
    void setInputs(const QList<TMaskedInput *> &inputs) { m_inputs = inputs; }

    // --- What each catalog supplies.
    // The company's records with their column names; by default the rows of loadList().
    virtual ResultSet loadRecords() { return ResultSet{{}, loadList()}; }
    virtual QList<Row> loadList() { return {}; }
    // The record shown for list row `row`: by default that row of the loaded records.
    virtual ResultSet detailOf(int row);
    // Empties the detail (Limpiar): by default every declared field.
    virtual void clearDetail();
    // Fills the detail from list row `row`: by default showFields(detailOf(row)) when it has a row.
    virtual void showRecord(int row);
    // Fills every declared field from its column of `record`.
    virtual void showFields(const RowView &record);
    // The screen's own checks before saving, after the required fields; each failure shows one
    // message and answers false.
    virtual bool checkRecord() { return true; }
    // Stores the detail: for the current company, or for every company when `allCompanies`; true when
    // something was stored. By default saveHere() / saveForAll() with the collected record, confirming
    // each company saved.
    virtual bool saveRecord(bool allCompanies);
    // Saves `record` (collect()) in this company; false when refused (said) or failed (reported).
    virtual bool saveHere(const QVariantHash &record);
    // Saves `record` as new in every company that lacks it.
    virtual SaveForAll saveForAll(const QVariantHash &record);
    virtual QString savedMessage() const { return QStringLiteral("Datos guardados"); }
    // Deletes the record shown, once the user confirmed; shows its own refusals and answers false. By
    // default removeRecord(), shown with deletionTexts().
    virtual bool deleteRecord();
    virtual WriteOutcome removeRecord() { return WriteOutcome::failed(); }
    virtual RefusalTexts deletionTexts() const { return {}; }
    virtual QString deletedMessage() const { return QStringLiteral("Datos Borrados"); }
    // Shows what a refused or failed write means; true when it was done.
    bool shown(const WriteOutcome &outcome, const RefusalTexts &texts);
    // What "Eliminar" says when no stored record is shown.
    virtual QString noRecordMessage() const { return QStringLiteral("Debe seleccionar un registro a eliminar."); }
    virtual void printCatalog() = 0;
    // The option table: which option enables which control.
    virtual OptionPermissions optionTable() const = 0;

    void FormInitialize() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

    // --- The declared fields.
    // The record the detail holds: column → trimmed text (upper-cased where declared), numbers as
    // numbers (null when empty), dates as dates, a YesNo pair as "S"/"N".
    QVariantHash collect() const;
    // The control of the declared field `name` (or of its lookup's name field); null when there is none.
    QWidget *fieldWidget(const char *name) const;
    template <typename T>
    T *fieldAs(const char *name) const
    {
        return qobject_cast<T *>(fieldWidget(name));
    }
    QLineEdit *line(const char *name) const;
    // The grid of a declared detail, for a screen's own extra controls.
    QGridLayout *detailGrid() const { return m_grid; }
    // The layout of the declared group `name` (a grid, or a row's box), for a screen's own controls.
    QLayout *groupLayout(const char *name) const;
    // Says "Datos guardados para la empresa %1-%2." for each company saved, in order.
    void confirmSaved(const QList<CompanyName> &companies);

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
    QGroupBox *buildDetail(const CatalogLayout &layout);
    void addField(QWidget *parent, QGridLayout *grid, const CatalogField &f, int row);
    void placeInRow(QWidget *parent, QBoxLayout *row, const CatalogField &f);
    QWidget *makeYesNo(QWidget *parent, const CatalogField &f);
    void setYesNo(const CatalogField &f, const QString &stored);
    void clearField(const CatalogField &f);
    void compute(const CatalogField &f);
    void computeAll();
    bool requiredFilled();
    bool refusesDuplicate();
    void updateSaveButton();

    ScreenContext &m_context;
    CatalogLayout m_layout;
    QList<TMaskedInput *> m_inputs;
    StandardMenu *m_menu;
    TArrayBrowse *m_list;
    QGroupBox *grpOpciones;
    QHBoxLayout *m_options;
    bool m_reloading = false;
    ResultSet m_records;
    bool m_showsEmptyRow = false;
    QGridLayout *m_grid = nullptr;
    QHash<QString, QWidget *> m_fields; // by control name
    QHash<QString, QLayout *> m_groups; // by group name
    QList<TMaskedInput *> m_fieldInputs;
    bool m_saveAllowed = true; // what the permissions leave of "Guardar"
    bool m_haveRecord = false; // "Nuevo" was pressed or a row chosen

protected:
    QPushButton *btnNuevo;
    QPushButton *btnGuardar;
    QPushButton *btnEliminar;
    QPushButton *btnImprimir;
    QPushButton *btnSalir;
    QCheckBox *chkTodasE;
};

} // namespace capa
