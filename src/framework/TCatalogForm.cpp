#include "framework/TCatalogForm.h"

#include "data/clsConexion.h"
#include "framework/MaskedInputs.h"
#include "framework/MessageService.h"
#include "framework/ScreenContext.h"
#include "framework/StandardMenu.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace capa {

namespace {

QPushButton *optionButton(QWidget *parent, const char *name, const QString &caption)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    // No default button: Enter belongs to the fields, never to an accidental save.
    button->setAutoDefault(false);
    button->setMinimumWidth(96);
    return button;
}

} // namespace

TCatalogForm::TCatalogForm(ScreenContext &context, QWidget *parent)
    : TForm(context.messages, parent), m_context(context)
{
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    m_menu = new StandardMenu(this, context.messages, context.helpFolder);

    m_list = new TArrayBrowse(this);
    m_list->setHeaderHeight(36);
    m_list->setRowSelector(true);
    m_list->setMinimumHeight(190);
    connect(m_list, &TArrayBrowse::currentRowChanged, this, &TCatalogForm::onCurrentRowChanged);

    grpOpciones = new QGroupBox(QStringLiteral("Opciones"), this);
    grpOpciones->setObjectName(QStringLiteral("grpOpciones"));
    btnNuevo = optionButton(grpOpciones, "btnNuevo", QStringLiteral("&Nuevo"));
    btnGuardar = optionButton(grpOpciones, "btnGuardar", QStringLiteral("&Guardar"));
    btnEliminar = optionButton(grpOpciones, "btnEliminar", QStringLiteral("&Eliminar"));
    btnImprimir = optionButton(grpOpciones, "btnImprimir", QStringLiteral("&Imprimir"));
    btnSalir = optionButton(grpOpciones, "btnSalir", QStringLiteral("&Salir"));
    chkTodasE = new QCheckBox(QStringLiteral("Guardar para &todas las empresas"), grpOpciones);
    chkTodasE->setObjectName(QStringLiteral("chkTodasE"));
    chkTodasE->hide();
    connect(btnNuevo, &QPushButton::clicked, this, &TCatalogForm::btnNuevoClick);
    connect(btnGuardar, &QPushButton::clicked, this, &TCatalogForm::btnGuardarClick);
    connect(btnEliminar, &QPushButton::clicked, this, &TCatalogForm::btnEliminarClick);
    connect(btnImprimir, &QPushButton::clicked, this, &TCatalogForm::btnImprimirClick);
    connect(btnSalir, &QPushButton::clicked, this, &TCatalogForm::btnSalirClick);

    m_options = new QHBoxLayout(grpOpciones);
    for (QWidget *w :
         {static_cast<QWidget *>(btnNuevo), static_cast<QWidget *>(btnGuardar), static_cast<QWidget *>(btnEliminar),
          static_cast<QWidget *>(btnImprimir), static_cast<QWidget *>(chkTodasE)})
        m_options->addWidget(w);
    m_options->addStretch();
    m_options->addWidget(btnSalir);
}

TCatalogForm::~TCatalogForm() = default;

void TCatalogForm::setUpCatalog(const CatalogLayout &layout)
{
    m_layout = layout;
    setObjectName(layout.objectName);
    setWindowTitle(layout.caption);
    m_list->setObjectName(layout.listName);
    m_list->setColumns(layout.columns);
    chkTodasE->setVisible(false);

    auto *main = new QVBoxLayout(this);
    main->setMenuBar(m_menu->menuBar());
    if (layout.header)
        main->addWidget(layout.header);
    main->addWidget(m_list, 1);
    if (layout.detail)
        main->addWidget(layout.detail);
    main->addWidget(grpOpciones);

    // Tab order: the list, the detail fields as they were made, then the buttons.
    QWidget *previous = m_list->view();
    QList<QWidget *> chain;
    if (layout.detail) {
        for (QWidget *w : layout.detail->findChildren<QWidget *>()) {
            if (w->focusPolicy() & Qt::TabFocus)
                chain.append(w);
            if (auto *edit = qobject_cast<QLineEdit *>(w))
                edit->installEventFilter(this);
        }
    }
    for (QWidget *w : grpOpciones->findChildren<QWidget *>())
        chain.append(w);
    for (QWidget *w : std::as_const(chain)) {
        setTabOrder(previous, w);
        previous = w;
    }
}

QPushButton *TCatalogForm::addOptionButton(const char *name, const QString &caption)
{
    QPushButton *button = optionButton(grpOpciones, name, caption);
    m_options->insertWidget(m_options->indexOf(chkTodasE), button);
    setTabOrder(btnImprimir, button);
    return button;
}

clsConexion *TCatalogForm::connection()
{
    if (!CNX)
        adoptConexion(std::make_unique<clsConexion>(m_context.backend));
    return CNX;
}

bool TCatalogForm::isNew() const
{
    if (!m_layout.idField)
        return true;
    const QString id = m_layout.idField->text().trimmed();
    return id.isEmpty() || (!m_layout.newIdText.isEmpty() && id == m_layout.newIdText);
}

void TCatalogForm::FormInitialize()
{
    // The screen is titled with the company it works on.
    if (!NombreEmpresa.trimmed().isEmpty())
        setWindowTitle(NombreEmpresa.trimmed());
    clearDetail();
    reloadList();
    applyPermissions();
}

void TCatalogForm::applyPermissions()
{
    const OptionPermissions table = optionTable();
    if (objUsuario) {
        table.apply(*objUsuario);
        return;
    }
    // Without a user nothing that needs an option is allowed.
    for (const OptionRule &rule : table.rules())
        if (!rule.options.isEmpty())
            for (QWidget *control : rule.controls)
                control->setEnabled(false);
}

bool TCatalogForm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && qobject_cast<QLineEdit *>(watched)) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            focusNextChild();
            return true;
        }
    }
    return TForm::eventFilter(watched, event);
}

void TCatalogForm::reloadList(const QString &key)
{
    m_reloading = true;
    m_list->setArray(loadList());
    if (!key.isEmpty()) {
        for (int row = 0; row < m_list->rowCount(); ++row) {
            if (m_list->value(row, m_layout.keyColumn).toString().trimmed() == key) {
                m_list->setCurrentRow(row);
                break;
            }
        }
    }
    m_reloading = false;
    loadRow(m_list->currentRow());
}

void TCatalogForm::onCurrentRowChanged(int row)
{
    if (!m_reloading)
        loadRow(row);
}

void TCatalogForm::loadRow(int row)
{
    if (row < 0)
        return;
    clearDetail();
    // A stored record is saved only for this company.
    chkTodasE->setChecked(false);
    chkTodasE->hide();
    showRecord(row);
}

void TCatalogForm::btnNuevoClick()
{
    clearDetail();
    if (m_layout.offersAllCompanies) {
        chkTodasE->setChecked(false);
        chkTodasE->show();
    }
    newRecord();
    if (m_layout.keyField)
        m_layout.keyField->setFocus();
}

void TCatalogForm::btnGuardarClick()
{
    if (!validateInputs(messages(), m_inputs) || !checkRecord())
        return;
    const bool allCompanies = m_layout.offersAllCompanies && !chkTodasE->isHidden() && chkTodasE->isChecked();
    const QString key = m_layout.keyField ? m_layout.keyField->text().trimmed() : QString();
    // A refused save keeps what was typed, so the user can put it right.
    if (!saveRecord(allCompanies))
        return;
    clearDetail();
    reloadList(key);
    if (!savedMessage().isEmpty())
        messages().information(savedMessage());
}

void TCatalogForm::btnEliminarClick()
{
    if (isNew()) {
        messages().stop(noRecordMessage());
        return;
    }
    if (!messages().yesNo(QStringLiteral("¿Desea Borrar el Registro?")))
        return;
    if (!deleteRecord())
        return;
    clearDetail();
    reloadList();
    messages().information(deletedMessage());
}

void TCatalogForm::btnImprimirClick()
{
    printCatalog();
}

void TCatalogForm::btnSalirClick()
{
    close();
}

bool TCatalogForm::deletionDone(CatalogDeletion outcome, const QString &inUseMessage)
{
    switch (outcome) {
    case CatalogDeletion::Deleted:
        return true;
    case CatalogDeletion::InUse:
        messages().stop(inUseMessage);
        return false;
    case CatalogDeletion::Failed:
        break;
    }
    messages().stop(QStringLiteral("El registro no pudo ser eliminado"));
    return false;
}

bool TCatalogForm::refusesListedPrefix(int column, const QString &value, const QString &message)
{
    for (int row = 0; row < m_list->rowCount(); ++row)
        if (m_list->value(row, column).toString().trimmed().startsWith(value)) {
            messages().stop(message);
            return true;
        }
    return false;
}

} // namespace capa
