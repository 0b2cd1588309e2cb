/*
 * Builds the ScreenContext for screens opened from the main window. It passes on the application's
 * data source, operations service and named values, two report callbacks and a lookup factory for
 * the report filter screens. Both report callbacks go through one local producer that builds a
 * fresh window set, connection and ReportGenerator on each call. The company and its footer texts
 * are therefore read at the moment a report is made, not when the context is built. The lambdas
 * hold the AppContext and AppData by reference.
 */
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

// The catalogue lookups, for the report filter screens that sit below the catalogs.
std::unique_ptr<TLookupDialog> catalogLookup(const QString &className, const QString &query, ScreenContext &context,
                                             QWidget *parent)
{
    // TBusqueda is built here rather than through makeScreen because the registry's TBusqueda is
    // tied to the course-type query. Here the caller's query is applied instead.
    if (className.compare(QStringLiteral("TBusqueda"), Qt::CaseInsensitive) == 0) {
        auto lookup = std::make_unique<TBusqueda>(context, parent);
        lookup->Query = query;
        return lookup;
    }
    // A null from makeScreen (unknown name, or a factory that declined) reaches qobject_cast as
    // null and ends in the null return below.
    std::unique_ptr<TForm> screen = makeScreen(className, context, parent);
    // A registered screen that is not a lookup dialog is destroyed when `screen` leaves scope, and
    // null is returned.
    if (!qobject_cast<TLookupDialog *>(screen.get()))
        return nullptr;
    // The qobject_cast above has already proved the type, so release plus static_cast moves
    // ownership without a second check.
    return std::unique_ptr<TLookupDialog>(static_cast<TLookupDialog *>(screen.release()));
}

} // namespace

ScreenContext makeScreenContext(AppContext &context)
{
    AppData &app = context.appData;
    // The trailing braces leave the report member empty; it and the other callbacks are assigned
    // below.
    ScreenContext screen{context.messages,
                         context.backend,
                         app.oAdo(),
                         app.operacion().get(),
                         [&app](const QString &key) { return app.value(key); },
                         {}};
    // One generator per report: the company and its footer texts are read when the report is made.
    const auto produce = [&context](const QString &file, const RowCursor &data, const QList<ReportVariable> &variables,
                                    const QString &pdfName) {
        // Report windows are parented to whichever window is active when the report runs, not when
        // the context was built.
        ReportWindows windows(context.messages, QApplication::activeWindow());
        // The footer lambda holds this local connection by reference; that is sound only because
        // the generator is also local and dies with this call.
        clsConexion connection(context.backend);
        const QString company = context.appData.text(QStringLiteral("Empresa"));
        ReportGenerator generator(
            programReportsFolder(context.programFolder), &windows, context.backend.errors,
            [&connection, company](const QString &name) { return readReportFooterTexts(connection, company, name); });
        // The set points at the caller's cursor, so it is valid only for the duration of this
        // call.
        const QList<ReportQuery> sets{{QStringLiteral("Datos"), &data}};
        // An empty name picks on-screen generation. report always passes an empty name, and
        // reportPdf given an empty outputName also ends up here rather than writing a PDF.
        return pdfName.isEmpty() ? generator.generate(file, sets, false, variables)
                                 : generator.generatePdf(file, sets, false, variables, pdfName);
    };
    screen.report = [produce](const QString &file, const RowCursor &data, const QList<ReportVariable> &variables) {
        return produce(file, data, variables, {});
    };
    screen.reportPdf = [produce](const QString &file, const RowCursor &data, const QList<ReportVariable> &variables,
                                 const QString &outputName) { return produce(file, data, variables, outputName); };
    screen.makeLookup = catalogLookup;
    return screen;
}

} // namespace capa
