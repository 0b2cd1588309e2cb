#pragma once

#include "data/MDLOPERACION.h"
#include "framework/TForm.h"
#include "reportsui/ReportScreens.h"

#include <QList>

#include <functional>

class QGroupBox;
class QPushButton;
class QTreeWidget;

namespace capa {

struct ScreenContext;

// The report hub: the reports grouped by subject, each group a list and its "Generar". An item
// opens its filter screen modally with the hub's hand-over, or prints its catalogue at once with
// company set A. The yard group shows only for the companies whose employer registration the
// database lists.
class TReportes : public TForm {
    Q_OBJECT
public:
    explicit TReportes(ScreenContext &context, QWidget *parent = nullptr);

    // The screens the items open; the ones built so far by default.
    void setScreens(ReportScreenFactories screens) { m_screens = std::move(screens); }

    enum class Action {
        OpenScreen, // the filter screen `screen`, given `args`
        RunReport,  // `report` on the rows of `data`, with company set A
        Fallback,   // the group's fallback message
    };
    struct Item {
        QString caption;
        Action action = Action::Fallback;
        QString screen;
        ReportScreenArgs args;
        QString report;
        std::function<OpenQuery(const MDLOPERACION &)> data;
    };
    struct Group {
        QString suffix; // names the controls: grp<suffix>, lst<suffix>, btnGenerar<suffix>
        QString caption;
        QList<Item> items;
        QString fallback;    // an item without an action of its own
        QString noSelection; // "Generar" with nothing selected; empty: nothing happens
        bool list = true;    // false: a single button with the only item's caption
    };
    // Every group and item with its action, in the order shown.
    static const QList<Group> &groups();

    // What "Generar" of the group `suffix` does with the item of that caption selected (an empty
    // caption: nothing selected).
    void Genera(const QString &suffix, const QString &item);

protected:
    void FormInitialize() override;

private slots:
    void btnSalirClick();

private:
    void CreateForm();
    void ValidaPavena();
    void generarGrupo(int group);
    void abrePantalla(const Item &item);
    void ejecutaReporte(const Item &item);

    ScreenContext &m_context;
    ReportScreenFactories m_screens = reportScreenFactories();
    QList<QTreeWidget *> m_lists; // per group, null for a group without a list
    QGroupBox *grpPavena = nullptr;
};

} // namespace capa
