/*
 * Shows a progress window while UpdateScripts applies the pending scripts of a folder to a data
 * source. For each script the bar is reset to that script's batch count, then advanced once per
 * finished batch. Repainting uses processEvents with user input excluded, so the window stays
 * drawn but cannot be used. The window closes when apply returns, and the caller gets the number
 * of scripts that ran.
 */
#include "app/TActualiza.h"

#include "data/UpdateScripts.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QStyle>
#include <QVBoxLayout>

namespace capa {

TActualiza::TActualiza(AppContext &context, QWidget *parent) : TForm(context.messages, parent)
{
    setObjectName(QStringLiteral("TActualiza"));
    setWindowTitle(QStringLiteral("Actualización"));
    setWindowIcon(QApplication::style()->standardIcon(QStyle::SP_ComputerIcon));
    auto *label = new QLabel(QStringLiteral("Espere un momento, se está actualizando la base de datos."), this);
    label->setObjectName(QStringLiteral("lblMensaje"));
    oProgressBar1 = new QProgressBar(this);
    oProgressBar1->setObjectName(QStringLiteral("oProgressBar1"));
    // The bar is empty until the first script reports its batch count.
    oProgressBar1->setRange(0, 1);
    oProgressBar1->setValue(0);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(oProgressBar1);
    setMinimumWidth(380);
}

int TActualiza::Actualiza_BasedeDatos(TAdoDataSource &source, const QString &scriptFolder)
{
    show();
    // Painting only: the user cannot act on anything while the database changes.
    const auto paint = [] { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); };
    paint();
    UpdateScripts::Progress progress;
    // The script name is ignored; only the batch count shapes the bar.
    progress.scriptStarted = [this, &paint](const QString &, int batches) {
        // A script with 0 batches still gets the range 0..1 instead of 0..0, which Qt would draw
        // as a busy indicator.
        oProgressBar1->setRange(0, std::max(batches, 1));
        oProgressBar1->setValue(0);
        paint();
    };
    progress.batchDone = [this, &paint](int done) {
        oProgressBar1->setValue(done);
        paint();
    };
    // apply runs synchronously on this thread; the callbacks above are its only chance to repaint.
    const UpdateScripts::Outcome outcome = UpdateScripts::apply(source, scriptFolder, progress);
    close();
    // Only the number of scripts in outcome.ran is returned; nothing else from the outcome is
    // passed on.
    return static_cast<int>(outcome.ran.size());
}

} // namespace capa
