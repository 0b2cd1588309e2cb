#pragma once

#include "data/SyllabusCatalog.h"
#include "framework/TCatalogForm.h"

class QGroupBox;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace capa {

class TNumberEdit;

// The company's internal syllabi and, below the chosen one, its topics ("temas"): key, name, duration,
// order in the listing and an optional additional instructor. Syllabi follow the catalog pattern (a new
// one shows the id "0"); the topics have their own list, fields and buttons. Choosing another syllabus
// always empties and reloads the topic part. No option governs its buttons.
class TTemarioInterno : public TCatalogForm {
    Q_OBJECT
public:
    explicit TTemarioInterno(ScreenContext &context, QWidget *parent = nullptr);

    TArrayBrowse *topicList() const { return arrayTemas; }

protected:
    ResultSet loadRecords() override;
    void clearDetail() override;
    void showRecord(int row) override;
    bool checkRecord() override;
    bool saveHere(const QVariantHash &record) override;
    QString savedMessage() const override { return {}; }
    WriteOutcome removeRecord() override;
    RefusalTexts deletionTexts() const override;
    void printCatalog() override;
    OptionPermissions optionTable() const override;

private slots:
    void btnGuardarTemaClick();
    void btnNuevoTemaClick();
    void btnEliminarTemaClick();
    void btnImprimirTemasClick();
    void btnInstructorClick();

private:
    QGroupBox *CreateTopics(QWidget *parent);
    // Reads the syllabus' topics again and shows the one with `key`, else the first.
    void CargaTemas(const QString &key = {});
    void clearTopic();
    void showTopic(int row);
    TopicRecord topic() const;

    QLineEdit *txtId, *txtClave;
    TArrayBrowse *arrayTemas;
    ResultSet m_topics; // what arrayTemas shows, row for row
    QLineEdit *txtIdTema, *txtClaveTema, *txtNombreTema, *txtIdInstructor, *txtInstructor;
    TNumberEdit *txtOrden, *txtDuracion;
    QToolButton *btnInstructor;
    QPushButton *btnGuardarTema, *btnNuevoTema, *btnEliminarTema, *btnImprimirTemas;
    bool m_loadingTopics = false;
};

} // namespace capa
