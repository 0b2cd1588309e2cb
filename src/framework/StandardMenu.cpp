/*
 * Builds a shared menu bar on a screen and carries out its three actions: printer setup through
 * the menu's own PrinterSetup, opening the help file with the desktop's associated program, and an
 * about message. The menu object and its bar are children of the screen, so they go with it.
 * Object names on menus and actions let tests and other code find them.
 */
#include "framework/StandardMenu.h"

#include "framework/MessageService.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QMenuBar>
#include <QUrl>

namespace capa {

StandardMenu::StandardMenu(QWidget *screen, MessageService &messages, const QString &helpFolder)
    : QObject(screen), m_screen(screen), m_messages(messages), m_helpFolder(helpFolder), m_menuBar(new QMenuBar(screen))
{
    m_menuBar->setObjectName(QStringLiteral("menuPrincipal"));
    QMenu *file = m_menuBar->addMenu(QStringLiteral("Archivo"));
    file->setObjectName(QStringLiteral("mnuArchivo"));
    file->addAction(QStringLiteral("&Configurar Impresora"), this, &StandardMenu::configurePrinter)
        ->setObjectName(QStringLiteral("mnuConfigurarImpresora"));
    file->addSeparator();
    // "Salir" is wired straight to the screen's close slot, so it closes that screen, not the
    // program.
    file->addAction(QStringLiteral("&Salir"), screen, &QWidget::close)->setObjectName(QStringLiteral("mnuSalir"));

    QMenu *help = m_menuBar->addMenu(QStringLiteral("Ayuda"));
    help->setObjectName(QStringLiteral("mnuAyuda"));
    help->addAction(QStringLiteral("Manual"), this, &StandardMenu::openManual)
        ->setObjectName(QStringLiteral("mnuManual"));

    QMenu *info = m_menuBar->addMenu(QStringLiteral("?"));
    info->setObjectName(QStringLiteral("mnuAcercaDe"));
    info->addAction(QStringLiteral("Acerca de..."), this, &StandardMenu::about)
        ->setObjectName(QStringLiteral("mnuAbout"));
}

void StandardMenu::configurePrinter()
{
    // Each call edits the same printer, so settings carry over between uses of the menu; the
    // dialog's result is not used here.
    m_printer.configure(m_screen);
}

void StandardMenu::openManual()
{
    // An empty folder falls back to the working directory at the time of the click, not at
    // construction.
    const QDir folder(m_helpFolder.isEmpty() ? QDir::currentPath() : m_helpFolder);
    const QString path = folder.absoluteFilePath(helpFileName());
    // The file is checked first so that a missing file gets its own message naming the folder
    // searched; a failing openUrl then means no program could open it.
    if (!QFileInfo::exists(path)) {
        m_messages.stop(QStringLiteral("No se encontró el archivo de ayuda %1 en la carpeta %2.")
                            .arg(helpFileName(), QDir::toNativeSeparators(folder.absolutePath())));
        return;
    }
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(path)))
        m_messages.stop(QStringLiteral("No se pudo abrir el archivo de ayuda %1: no hay un programa para abrirlo.")
                            .arg(QDir::toNativeSeparators(path)));
}

void StandardMenu::about()
{
    const QString version = QCoreApplication::applicationVersion();
    // The version line is added only when the application has set a version.
    m_messages.information(QStringLiteral("Calvento\nAdministración de la capacitación") +
                               (version.isEmpty() ? QString() : QStringLiteral("\nVersión ") + version),
                           QStringLiteral("Acerca de..."));
}

} // namespace capa
