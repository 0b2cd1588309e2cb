#pragma once

#include "app/AppContext.h"
#include "framework/TForm.h"

class QProgressBar;

namespace capa {

class TAdoDataSource;

// The database update: shows itself while the pending scripts of the folder run through the data source,
// one step of the bar per batch, then closes.
class TActualiza : public TForm {
    Q_OBJECT
public:
    explicit TActualiza(AppContext &context, QWidget *parent = nullptr);

    // Runs while shown; answers how many scripts ran.
    int Actualiza_BasedeDatos(TAdoDataSource &source, const QString &scriptFolder);

    QProgressBar *oProgressBar1;
};

} // namespace capa
