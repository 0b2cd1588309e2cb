/*
 * Checks that a form opens another modally and hands it either the connection, company code,
 * company name and user, or only the connection and company, before the opened form's
 * initialisation runs. The Screen subclass records what it saw in FormInitialize and accepts
 * itself from a zero-delay timer, so the modal call returns Accepted without any user input.
 */
#include "data/clsConexion.h"
#include "data/clsUsuario.h"
#include "framework/MessageService.h"
#include "framework/TForm.h"

#include <QTest>
#include <QTimer>

using namespace capa;

namespace {

// A module screen that notes what it had at initialisation and closes itself once shown.
class Screen : public TForm {
public:
    using TForm::TForm;
    int initialisations = 0;
    clsConexion *seenConexion = nullptr;
    QString seenEmpresa;
    QString seenNombre;
    clsUsuario *seenUsuario = nullptr;

protected:
    void FormInitialize() override
    {
        ++initialisations;
        seenConexion = CNX;
        seenEmpresa = Empresa;
        seenNombre = NombreEmpresa;
        seenUsuario = objUsuario;
        // The timer fires once the modal event loop is running, which ends the loop and lets
        // openModal return.
        QTimer::singleShot(0, this, &QDialog::accept);
    }
};

} // namespace

class TestTForm : public QObject {
    Q_OBJECT

private slots:
    void opensModallyWithTheHandOver_data();
    void opensModallyWithTheHandOver();
};

void TestTForm::opensModallyWithTheHandOver_data()
{
    QTest::addColumn<bool>("full");
    QTest::newRow("full") << true;
    QTest::newRow("connection and company") << false;
}

void TestTForm::opensModallyWithTheHandOver()
{
    QFETCH(bool, full);
    RecordingMessageService messages;
    clsConexion connection(Backend{});
    clsUsuario user;
    TForm opener(messages);
    opener.CNX = &connection;
    opener.Empresa = QStringLiteral("       7");
    opener.NombreEmpresa = QStringLiteral("MINSA");
    opener.objUsuario = &user;
    Screen screen(messages, &opener);

    // With ConnectionAndCompany the company name stays empty and the user null, as the comparisons
    // below require.
    const int result = opener.openModal(screen, full ? TForm::HandOver::Full : TForm::HandOver::ConnectionAndCompany);

    QCOMPARE(result, static_cast<int>(QDialog::Accepted));
    QCOMPARE(screen.seenConexion, &connection);
    QCOMPARE(screen.seenEmpresa, QStringLiteral("       7"));
    QCOMPARE(screen.seenNombre, full ? QStringLiteral("MINSA") : QString());
    QCOMPARE(screen.seenUsuario, full ? &user : nullptr);
    // Shown again, the screen keeps what it loaded: initialisation runs once.
    screen.show();
    screen.hide();
    QCOMPARE(screen.initialisations, 1);
}

QTEST_MAIN(TestTForm)
#include "tst_tform.moc"
