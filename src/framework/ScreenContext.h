#pragma once

#include "data/Backend.h"
#include "data/ReportVariable.h"

#include <QString>
#include <QVariant>

#include <functional>
#include <memory>

class QWidget;

namespace capa {

class MDLOPERACION;
class MessageService;
class RowCursor;
class TAdoDataSource;
class TLookupDialog;

// What the screens opened from the main window are made with, beside the hand-over members
// (CNX, Empresa, NombreEmpresa, objUsuario): the message service, the application's data source and
// operations service, and read access to the application data. Made by the opener and passed in.
struct ScreenContext {
    MessageService &messages;
    Backend backend;
    TAdoDataSource *oAdo = nullptr;     // the application data's `oAdo`
    MDLOPERACION *oOperacion = nullptr; // the application data's `oOperacion`
    // Reads an application-data value by key ("RFCEmpresa", "RegistroPatronalEmpresa"…).
    std::function<QVariant(const QString &key)> appValue;
    // Where the help file is looked for; the working directory when empty.
    QString helpFolder;
    // Hands an open query (alias "Datos") and variables to report generation under the definition
    // `reportFile`; set by the application, which links the report windows. False when cancelled or failed.
    std::function<bool(const QString &reportFile, const RowCursor &data, const QList<ReportVariable> &variables)>
        report;
    // The same report written to `outputName` + ".PDF" with no window (certificates sent by mail). False when
    // it failed (reported).
    std::function<bool(const QString &reportFile, const RowCursor &data, const QList<ReportVariable> &variables,
                       const QString &outputName)>
        reportPdf;
    // Makes the catalogue lookup `className` ("TBusCurso", "TBusCentroCostos"…; the generic "TBusqueda"
    // lists the procedure `query`) for screens of layers below the catalogs; set by the application,
    // which links them. Null, or a null dialog, when none can be made.
    std::function<std::unique_ptr<TLookupDialog>(const QString &className, const QString &query, ScreenContext &context,
                                                 QWidget *parent)>
        makeLookup;

    QString appText(const QString &key) const { return appValue ? appValue(key).toString() : QString(); }
};

// The tax id of the customer for whom the screens show the income-tax (ISR) controls.
inline const QString isrCustomerTaxId = QStringLiteral("QWR910412K27");

inline bool isIsrCustomer(const ScreenContext &context)
{
    return context.appText(QStringLiteral("RFCEmpresa")).trimmed() == isrCustomerTaxId;
}

} // namespace capa
