#pragma once

#include "framework/TForm.h"

#include <QDate>

class QGroupBox;
class QPushButton;
class QVBoxLayout;

namespace capa {

struct ScreenContext;
class TDateInput;

// The shape every report filter screen shares: the period ("De" / "A") in a group whose caption the
// screen gives, its own filters below it, and "Generar" and "Salir". Enter generates, Escape leaves.
// "Generar" first checks the period (both dates valid, "De" not after "A") and only then hands over
// to the screen's Genera(), so a screen never sees a bad period.
class TReportFilterForm : public TForm {
    Q_OBJECT
public:
    TReportFilterForm(ScreenContext &context, const QString &caption, const QString &periodCaption,
                      QWidget *parent = nullptr);

    QDate desde() const;
    QDate hasta() const;
    void setPeriodo(const QDate &from, const QDate &to);

    // The dates as the procedures take them.
    static QString fechaTexto(const QDate &date) { return date.toString(QStringLiteral("yyyyMMdd")); }
    // The period as the users read it: "01/01/2024 al 31/03/2024".
    QString periodoTexto() const;

protected:
    // Runs once the period and the screen's own filters were accepted.
    virtual void Genera() = 0;
    // The screen's own checks; shows its message and answers false to stop.
    virtual bool validaFiltros() { return true; }
    // A group of the screen's own filters, placed below the period in the order added.
    void addFilterGroup(QWidget *group);

    ScreenContext &context() const { return m_context; }

private slots:
    void btnGenerarClick();
    void btnSalirClick();

private:
    bool validaPeriodo();

    ScreenContext &m_context;
    QGroupBox *grpFechas;
    TDateInput *txtDe, *txtA;
    QPushButton *btnGenerar, *btnSalir;
    QVBoxLayout *m_filters;
    QWidget *m_lastInTabOrder;
};

} // namespace capa
