#pragma once

#include "framework/TCatalogForm.h"

class QGroupBox;
class QLabel;

namespace capa {

// The income-tax (ISR) complement lines of one course: a name and an activity with its unit of
// measure, equivalence and credits, copied from the activity catalog through its lookup.
class TComplementoCurso : public TCatalogForm {
    Q_OBJECT
public:
    explicit TComplementoCurso(ScreenContext &context, QWidget *parent = nullptr);

    // Set by the opener before showing.
    QString idCurso;
    QString NombreCurso; // course key, " -" and course name
    QString idActividad; // the activity key the course screen shows

protected:
    void FormInitialize() override;
    ResultSet loadRecords() override;
    ResultSet detailOf(int row) override;
    void showRecord(int row) override;
    void newRecord() override;
    bool saveHere(const QVariantHash &record) override;
    QString savedMessage() const override { return {}; }
    bool deleteRecord() override;
    QString deletedMessage() const override { return QStringLiteral("Datos Eliminados"); }
    void printCatalog() override;
    OptionPermissions optionTable() const override { return OptionPermissions(QList<OptionRule>{}); }

private:
    QLabel *lblIdCurso, *lblCurso, *lblActividad;
    QGroupBox *grpContenido;
};

} // namespace capa
