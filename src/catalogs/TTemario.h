#pragma once

#include "data/SyllabusCatalog.h"
#include "framework/TCatalogForm.h"

#include <QUrl>

#include <functional>

class QGroupBox;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace capa {

// The company's syllabus documents: where the files that hold a course's content are (a file and its
// folder), which the user can open with the desktop's program. Options T1 and T2 together (Nuevo),
// T3 (Eliminar), T4 (Imprimir). The detail and "Guardar" are enabled once a document is shown or
// "Nuevo" is pressed.
class TTemario : public TCatalogForm {
    Q_OBJECT
public:
    explicit TTemario(ScreenContext &context, QWidget *parent = nullptr);

    // Hands a file or folder to the desktop; replaceable so that nothing is launched where no one looks.
    std::function<bool(const QUrl &)> openUrl;

    // Takes `path` as the document's file: its full path as the location and its folder as the folder.
    // A path longer than the record holds is refused with a message.
    void useDocumentFile(const QString &path);
    void useDocumentFolder(const QString &path);

protected:
    ResultSet loadRecords() override;
    ResultSet detailOf(int row) override;
    void clearDetail() override;
    void showRecord(int row) override;
    bool saveRecord(bool allCompanies) override;
    bool saveHere(const QVariantHash &record) override;
    WriteOutcome removeRecord() override;
    RefusalTexts deletionTexts() const override;
    QString deletedMessage() const override { return QStringLiteral("Temario Borrado"); }
    QString noRecordMessage() const override { return QStringLiteral("Debe seleccionar un temario a eliminar."); }
    void printCatalog() override;
    OptionPermissions optionTable() const override;
    void newRecord() override;

private slots:
    void btnArchivoClick();
    void btnCarpetaClick();
    void btnAbrirClick();

private:
    static QString nameTaken();
    void enableDetail(bool enabled);
    bool fitsPath(const QString &path);

    QGroupBox *grpArchivos;
    QLineEdit *txtUbicacion, *txtCarpeta;
    QToolButton *btnArchivo, *btnCarpeta;
    QPushButton *btnAbrir;
};

} // namespace capa
