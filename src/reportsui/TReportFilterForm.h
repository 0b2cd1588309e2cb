#pragma once

#include "data/Call.h"
#include "data/ReportVariable.h"
#include "framework/TForm.h"
#include "reportsui/FilterDescription.h"

#include <QDate>

#include <memory>
#include <vector>

class QFormLayout;
class QGroupBox;
class QPushButton;
class QVBoxLayout;

namespace capa {

struct ScreenContext;
class TSQLQuery;

// The shape every report filter screen shares: the filters its description declares, in that order,
// then "Generar" and "Salir". Enter generates, Escape leaves. "Generar" checks the filters in order
// (dates valid, required ones given, each period in order), then the screen's own checks, and only
// then runs Genera(), so a screen never sees a refused filter. By default Genera() runs the call the
// filters make and prints the description's report with the variables they make.
class TReportFilterForm : public TForm {
    Q_OBJECT
public:
    TReportFilterForm(ScreenContext &context, FilterScreenDescription description, QWidget *parent = nullptr);
    ~TReportFilterForm() override;

    const FilterScreenDescription &description() const { return m_description; }

    // The first period of the screen.
    QDate desde() const;
    QDate hasta() const;
    void setPeriodo(const QDate &from, const QDate &to);
    // The dates as the procedures take them.
    static QString fechaTexto(const QDate &date) { return date.toString(QStringLiteral("yyyyMMdd")); }
    // The first period as the users read it: "01/01/2024 al 31/03/2024".
    QString periodoTexto() const;

    // A piece of the filter `name`'s current value as `format` writes it; invalid for an unknown name.
    // An empty or "all" lookup gives its allValue.
    QVariant valor(const QString &name, ValuePart part = ValuePart::Value,
                   ValueFormat format = ValueFormat::Text) const;
    // The description's procedure with the company and every argument the filters declare, in order.
    Call llamada() const;
    // The company set the description names, then every variable the filters declare, in order.
    QList<ReportVariable> variables() const;

protected:
    // Runs once every filter was accepted.
    virtual void Genera();
    // The screen's own checks; shows its message and answers false to stop.
    virtual bool validaFiltros() { return true; }
    // A group of the screen's own controls, placed after the declared filters in the order added.
    void addFilterGroup(QWidget *group);
    // Runs `call` on the application's data source under the wait cursor; null when it gave no rows
    // (a failure is reported by the data source).
    std::unique_ptr<TSQLQuery> abreConsulta(const Call &call) const;

    ScreenContext &context() const { return m_context; }

private slots:
    void btnGenerarClick();
    void btnSalirClick();

private:
    struct Controls;
    void build(const FilterDescription &filter, QVBoxLayout *layout);
    QFormLayout *formRows(QGroupBox *group, QVBoxLayout *layout);
    bool valida(const Controls &controls);
    void buscar(Controls &controls);
    const Controls *controls(const QString &name) const;
    const Controls *firstPeriod() const;
    QVariant raw(const Controls &controls, ValuePart part, bool forVariable) const;

    ScreenContext &m_context;
    FilterScreenDescription m_description;
    std::vector<std::unique_ptr<Controls>> m_controls;
    QList<QWidget *> m_tabOrder;
    QPushButton *btnGenerar, *btnSalir;
    QVBoxLayout *m_filters;
    QFormLayout *m_looseRows = nullptr; // the form of the filters since the last group
};

} // namespace capa
