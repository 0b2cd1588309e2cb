/*
 * Edits a report definition as text beside a live preview of the job's data. Edits restart a 400
 * ms single-shot timer whose timeout reparses the text and, when both parsing and building the
 * renderer succeed, replaces the preview's pages; otherwise only the error label changes. Saving
 * writes the text back to the job's definition path. When that file cannot be read, the editor
 * starts from a generated definition that lists the first data set's columns.
 */
#include "reportsui/ReportDesigner.h"

#include "framework/MessageService.h"
#include "reportsui/ReportPageView.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QSplitter>
#include <QTimer>
#include <QVBoxLayout>

namespace capa {

ReportDesigner::ReportDesigner(const ReportJob &job, MessageService &messages, QWidget *parent)
    : QDialog(parent), m_job(job), m_messages(messages), txtDefinicion(new QPlainTextEdit(this)),
      m_view(new ReportPageView(this)), lblError(new QLabel(this)),
      btnGuardar(new QPushButton(QStringLiteral("Guardar"), this)),
      btnCerrar(new QPushButton(QStringLiteral("Cerrar"), this)), m_timer(new QTimer(this))
{
    setObjectName(QStringLiteral("ReportDesigner"));
    setWindowTitle(QStringLiteral("Diseño de reporte - %1").arg(QFileInfo(job.definitionPath).fileName()));
    txtDefinicion->setObjectName(QStringLiteral("txtDefinicion"));
    txtDefinicion->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    txtDefinicion->setLineWrapMode(QPlainTextEdit::NoWrap);
    lblError->setObjectName(QStringLiteral("lblError"));
    lblError->setWordWrap(true);
    lblError->setStyleSheet(QStringLiteral("color: #a00000"));
    btnGuardar->setObjectName(QStringLiteral("btnGuardar"));
    btnCerrar->setObjectName(QStringLiteral("btnCerrar"));

    auto *splitter = new QSplitter(this);
    splitter->addWidget(txtDefinicion);
    splitter->addWidget(m_view);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(lblError, 1);
    buttons->addWidget(btnGuardar);
    buttons->addWidget(btnCerrar);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(splitter, 1);
    layout->addLayout(buttons);

    // A missing or unreadable definition file is treated as a new report.
    QFile file(job.definitionPath);
    txtDefinicion->setPlainText(file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll())
                                                               : starterDefinition(job));
    m_timer->setSingleShot(true);
    m_timer->setInterval(400);
    // Each keystroke restarts the timer, so the preview is rebuilt 400 ms after typing pauses
    // rather than on every change.
    connect(txtDefinicion, &QPlainTextEdit::textChanged, m_timer, qOverload<>(&QTimer::start));
    connect(m_timer, &QTimer::timeout, this, &ReportDesigner::refreshPreview);
    connect(btnGuardar, &QPushButton::clicked, this, &ReportDesigner::save);
    connect(btnCerrar, &QPushButton::clicked, this, &QDialog::accept);
    // Builds the first preview right away instead of waiting for an edit.
    refreshPreview();
    resize(1400, 850);
}

// Empty after a successful refresh, because refreshPreview clears the label.
QString ReportDesigner::errorText() const
{
    return lblError->text();
}

void ReportDesigner::refreshPreview()
{
    // Stopping the timer lets a direct call cancel a refresh that is already pending.
    m_timer->stop();
    QString error;
    const auto definition = parseReportDefinition(txtDefinicion->toPlainText(), &error);
    // Either step may fill `error`; the renderer is only built from a definition that parsed.
    const auto renderer = definition ? m_job.renderer(*definition, &error) : nullptr;
    if (!renderer) {
        lblError->setText(error); // the last good preview stays while the text is being fixed
        return;
    }
    lblError->clear();
    m_view->setPages(renderer->renderPictures(), definition->pageSizeMm());
}

bool ReportDesigner::save()
{
    // Creates the target folder first, because QSaveFile cannot open a file inside a folder that
    // does not exist.
    QDir().mkpath(QFileInfo(m_job.definitionPath).absolutePath());
    // QSaveFile only replaces the existing file on commit, so a failed write leaves the old
    // definition as it was.
    QSaveFile file(m_job.definitionPath);
    if (!file.open(QIODevice::WriteOnly) || file.write(txtDefinicion->toPlainText().toUtf8()) < 0 || !file.commit()) {
        m_messages.stop(QStringLiteral("No se pudo guardar el reporte: %1").arg(file.errorString()),
                        QStringLiteral("Atencion"));
        return false;
    }
    m_messages.information(QStringLiteral("Reporte guardado."), QStringLiteral("Diseño de reporte"));
    return true;
}

QString ReportDesigner::starterDefinition(const ReportJob &job)
{
    // With no data sets, value(0) yields a default data set: the alias falls back to "Datos" and
    // no columns are listed.
    const ReportDataSet first = job.dataSets.value(0);
    const QString alias = first.alias.isEmpty() ? QStringLiteral("Datos") : first.alias;
    QStringList columns;
    if (first.rows)
        for (const Column &c : first.rows->columns)
            columns << c.name;
    // Divides the 190 mm printable width evenly. For example, 4 columns give 47.5 mm each, at x =
    // 0, 47.5, 95 and 142.5, with a width of 46.5 so neighbours keep a 1 mm gap. qMax keeps the
    // division defined when there are no columns.
    const double width = 190.0 / qMax<qsizetype>(1, columns.size());
    QString headers, fields;
    for (qsizetype i = 0; i < columns.size(); ++i) {
        const QString position =
            QStringLiteral(R"(x="%1" y="0" width="%2" height="5")").arg(i * width, 0, 'f', 1).arg(width - 1, 0, 'f', 1);
        headers +=
            QStringLiteral("    <text %1 bold=\"true\">%2</text>\n").arg(position, columns.at(i).toHtmlEscaped());
        // Each data cell refers to its field as [alias."column"] and may grow to fit its text.
        fields += QStringLiteral("    <text %1 grow=\"true\">[%2.\"%3\"]</text>\n")
                      .arg(position, alias, columns.at(i).toHtmlEscaped());
    }
    // The title is the definition file's base name; %3 and %4 fill the header and data bands with
    // the cells built above.
    return QStringLiteral("<report title=\"%1\" dataset=\"%2\">\n"
                          "  <page size=\"letter\" orientation=\"portrait\" margin=\"10\"/>\n"
                          "  <band type=\"title\" height=\"10\">\n"
                          "    <text x=\"0\" y=\"0\" width=\"190\" height=\"8\" size=\"14\" bold=\"true\" "
                          "align=\"center\">%1</text>\n  </band>\n"
                          "  <band type=\"columnHeader\" height=\"6\">\n%3  </band>\n"
                          "  <band type=\"data\" height=\"5\">\n%4  </band>\n"
                          "  <band type=\"pageFooter\" height=\"5\">\n"
                          "    <text x=\"120\" y=\"0\" width=\"70\" height=\"5\" align=\"right\">"
                          "Página [Page] de [TotalPages]</text>\n  </band>\n"
                          "</report>\n")
        .arg(QFileInfo(job.definitionPath).completeBaseName().toHtmlEscaped(), alias, headers, fields);
}

} // namespace capa
