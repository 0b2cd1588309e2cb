#pragma once

#include "framework/PrinterSetup.h"

#include <QObject>
#include <QString>

class QMenuBar;
class QWidget;

namespace capa {

class MessageService;

// The menu several screens share: "Archivo" with "&Configurar Impresora" and "&Salir" (closes the
// screen), "Ayuda" with "Manual" (the help file opened with the desktop's program for it) and "?" with
// "Acerca de...".
class StandardMenu : public QObject {
    Q_OBJECT
public:
    // `helpFolder`: where the help file is looked for; the working directory when empty.
    StandardMenu(QWidget *screen, MessageService &messages, const QString &helpFolder = {});

    QMenuBar *menuBar() const { return m_menuBar; }
    static QString helpFileName() { return QStringLiteral("orvecapahelp.chm"); }

    void configurePrinter();
    void openManual();
    void about();

private:
    QWidget *m_screen;
    MessageService &m_messages;
    QString m_helpFolder;
    QMenuBar *m_menuBar;
    PrinterSetup m_printer;
};

} // namespace capa
