// The peer of the start-up benchmark: a bare Qt Widgets program that shows one window and quits as soon
// as it is shown, as `calvento --quit-after-init` does with its first window.
#include <QApplication>
#include <QLabel>
#include <QTimer>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QLabel window(QStringLiteral("Ventana"));
    window.show();
    QTimer::singleShot(0, &app, &QCoreApplication::quit);
    return app.exec();
}
