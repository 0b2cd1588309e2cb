#include "app/ScreenServices.h"

#include "app/AppData.h"
#include "app/ScreenRegistry.h"
#include "catalogs/Lookups.h"
#include "data/MDLOPERACION.h"
#include "data/ReportFooterTexts.h"
#include "data/clsConexion.h"
#include "reports/ReportGenerator.h"
#include "reportsui/ReportWindows.h"

#include <QApplication>
#include <QDir>

namespace capa {

namespace {

// Report definitions ship in FReports beside the program; a working copy in the current folder
// (where config.ini lives) wins, so an office can keep its own edited definitions.
QString reportsFolder(const AppContext &context)
{
    const QString local = QDir::current().filePath(QStringLiteral("FReports"));
    if (QDir(local).exists())
        return local;
    return QDir(context.programFolder).filePath(QStringLiteral("FReports"));
}

// The catalogue lookups, for the report filter screens that sit below the catalogs.
std::unique_ptr<TLookupDialog> catalogLookup(const QString &className, const QString &query, ScreenContext &context,
                                             QWidget *parent)
{
    if (className.compare(QStringLiteral("TBusqueda"), Qt::CaseInsensitive) == 0) {
        auto lookup = std::make_unique<TBusqueda>(context, parent);
        lookup->Query = query;
        return lookup;
    }
    std::unique_ptr<TForm> screen = makeScreen(className, context, parent);
    if (!qobject_cast<TLookupDialog *>(screen.get()))
        return nullptr;
    return std::unique_ptr<TLookupDialog>(static_cast<TLookupDialog *>(screen.release()));
}

} // namespace

ScreenContext makeScreenContext(AppContext &context)
{
    AppData &app = context.appData;
    ScreenContext screen{context.messages,
                         context.backend,
                         app.oAdo(),
                         app.operacion().get(),
                         [&app](const QString &key) { return app.value(key); },
                         {}};
    screen.report = [&context](const QString &file, const RowCursor &data, const QList<ReportVariable> &variables) {
        ReportWindows windows(context.messages, QApplication::activeWindow());
        clsConexion connection(context.backend);
        const QString company = context.appData.text(QStringLiteral("Empresa"));
        ReportGenerator generator(reportsFolder(context), &windows, context.backend.errors,
                                  [&connection, company](const QString &name) {
                                      return readReportFooterTexts(connection, company, name);
                                  });
        return generator.generate(file, {{QStringLiteral("Datos"), &data}}, false, variables);
    };
    screen.makeLookup = catalogLookup;
    return screen;
}

} // namespace capa
