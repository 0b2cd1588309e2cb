/*
 * Exercises the masked input widgets: numeric edits bounded by a picture string, date inputs, time
 * inputs, and the helper that validates a list of them. Each data-driven test feeds text through
 * setText and compares the reported problem with the parsed value. An empty problem means the text
 * was accepted. A rejected text gives zero or a null date or time. The typing test sends real key
 * clicks to see characters refused as they are typed. The last test shows that validation reports
 * only the first failing input and moves focus to it.
 */
#include "framework/MaskedInputs.h"
#include "framework/MessageService.h"

#include <QTest>

using namespace capa;

class TestMaskedInputs : public QObject {
    Q_OBJECT

private slots:
    void numbers_data()
    {
        QTest::addColumn<QString>("picture");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("problem"); // empty: accepted
        QTest::addColumn<double>("value");
        // An empty text counts as zero with no problem, so a blank numeric field is not an error.
        QTest::newRow("empty is zero") << "99999999.99"
                                       << ""
                                       << "" << 0.0;
        QTest::newRow("decimals") << "99999999.99"
                                  << "12.5"
                                  << "" << 12.5;
        QTest::newRow("leading point") << "99999999.99"
                                       << ".75"
                                       << "" << 0.75;
        // The picture's own maximum is accepted: eight integer digits and two decimals give
        // 99999999.99.
        QTest::newRow("largest") << "99999999.99"
                                 << "99999999.99"
                                 << "" << 99999999.99;
        // Surrounding blanks are trimmed before parsing, giving 42.
        QTest::newRow("blanks around") << "9999"
                                       << "  42 "
                                       << "" << 42.0;
        QTest::newRow("letters") << "9999"
                                 << "12a"
                                 << "El campo \"N\" sólo admite números; \"12a\" no es un número." << 0.0;
        // Exponent and comma forms are refused even though a general number parser could read
        // them; only digits and a single point pass.
        QTest::newRow("exponent") << "99999999.99"
                                  << "1e3"
                                  << "El campo \"N\" sólo admite números; \"1e3\" no es un número." << 0.0;
        QTest::newRow("comma") << "99999999.99"
                               << "1,5"
                               << "El campo \"N\" sólo admite números; \"1,5\" no es un número." << 0.0;
        QTest::newRow("negative") << "9999"
                                  << "-1"
                                  << "El campo \"N\" no admite valores negativos." << 0.0;
        // Minus zero parses to 0 and is not reported as negative.
        QTest::newRow("negative zero") << "9999"
                                       << "-0"
                                       << "" << 0.0;
        // A picture of four nines caps the value at 9999, so 10000 is one over.
        QTest::newRow("too big") << "9999"
                                 << "10000"
                                 << "El campo \"N\" admite como máximo 9999." << 0.0;
        QTest::newRow("too big decimals") << "99999999.99"
                                          << "100000000"
                                          << "El campo \"N\" admite como máximo 99999999.99." << 0.0;
        // The picture written with # marks gets the same 99999999.99 bound as nines. A 401-digit
        // number is reported as over that bound rather than as unparsable.
        QTest::newRow("huge") << "########.##"
                              << "1" + QString(400, QLatin1Char('0'))
                              << "El campo \"N\" admite como máximo 99999999.99." << 0.0;
        // A picture without a point admits no decimals, so 2.5 is refused as not whole.
        QTest::newRow("whole only") << "9999"
                                    << "2.5"
                                    << "El campo \"N\" sólo admite números enteros." << 0.0;
        // Two decimal places in the picture allow at most two, so 2.555 is refused rather than
        // rounded.
        QTest::newRow("too many decimals") << "99999999.99"
                                           << "2.555"
                                           << "El campo \"N\" admite como máximo 2 decimales." << 0.0;
    }
    void numbers()
    {
        QFETCH(QString, picture);
        QFETCH(QString, text);
        QFETCH(QString, problem);
        QFETCH(double, value);
        TNumberEdit edit(QStringLiteral("N"), picture);
        edit.setText(text);
        QCOMPARE(edit.problem(), problem);
        QCOMPARE(edit.value(), value);
    }

    // Traced key by key: the minus and the letter are dropped, giving 1234, and the fifth integer
    // digit 5 is refused by the four-digit picture. The point and the digits 6 and 7 are accepted,
    // and the third decimal 8 is refused, leaving 1234.67.
    void typingRefusesWhatCannotBeANumber()
    {
        TNumberEdit edit(QStringLiteral("Horas"), QStringLiteral("9999.99"));
        QTest::keyClicks(&edit, QStringLiteral("-1a2345.678"));
        QCOMPARE(edit.text(), QStringLiteral("1234.67"));
        QVERIFY(edit.problem().isEmpty());
    }

    void dates_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("required");
        QTest::addColumn<QString>("problem");
        QTest::addColumn<QDate>("date");
        // 2024 is a leap year, so 29 February is valid.
        QTest::newRow("valid") << "29/02/2024" << false << "" << QDate(2024, 2, 29);
        QTest::newRow("blank allowed") << "" << false << "" << QDate();
        QTest::newRow("blank required") << "" << true << "Debe indicar la fecha del campo \"Inicio\"." << QDate();
        // 2026 is not a leap year; the message quotes the text and asks for the DD/MM/AAAA form.
        QTest::newRow("no leap day") << "29/02/2026" << false
                                     << "La fecha \"29/02/2026\" del campo \"Inicio\" no es válida; escríbala como "
                                        "DD/MM/AAAA."
                                     << QDate();
        QTest::newRow("month 13") << "01/13/2026" << false
                                  << "La fecha \"01/13/2026\" del campo \"Inicio\" no es válida; escríbala como "
                                     "DD/MM/AAAA."
                                  << QDate();
        // The message quotes 12/0/, the input's text after setText, not the 12/0 that was given.
        QTest::newRow("half typed") << "12/0" << false
                                    << "La fecha \"12/0/\" del campo \"Inicio\" no es válida; escríbala como "
                                       "DD/MM/AAAA."
                                    << QDate();
        // Year 0210 is a real calendar date, but it falls outside the 1900 to 2099 range, which
        // has its own message.
        QTest::newRow("out of range") << "01/01/0210" << false
                                      << "La fecha del campo \"Inicio\" debe estar entre el 01/01/1900 y el 31/12/2099."
                                      << QDate();
    }
    void dates()
    {
        QFETCH(QString, text);
        QFETCH(bool, required);
        QFETCH(QString, problem);
        QFETCH(QDate, date);
        TDateInput edit(QStringLiteral("Inicio"));
        edit.setRequired(required);
        edit.setText(text);
        QCOMPARE(edit.problem(), problem);
        QCOMPARE(edit.date(), date);
    }

    void times_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("problem");
        QTest::addColumn<QTime>("time");
        QTest::newRow("valid") << "07:30"
                               << "" << QTime(7, 30);
        QTest::newRow("midnight") << "00:00"
                                  << "" << QTime(0, 0);
        // Hours run from 00 to 23 and minutes from 00 to 59, so 24:00 and 10:60 are refused.
        QTest::newRow("hour 24") << "24:00"
                                 << "La hora \"24:00\" del campo \"Hora\" no es válida; escríbala como HH:MM, de 00:00 "
                                    "a 23:59."
                                 << QTime();
        QTest::newRow("minute 60") << "10:60"
                                   << "La hora \"10:60\" del campo \"Hora\" no es válida; escríbala como HH:MM, de "
                                      "00:00 a 23:59."
                                   << QTime();
    }
    void times()
    {
        QFETCH(QString, text);
        QFETCH(QString, problem);
        QFETCH(QTime, time);
        TTimeInput edit(QStringLiteral("Hora"));
        edit.setText(text);
        QCOMPARE(edit.problem(), problem);
        QCOMPARE(edit.time(), time);
    }

    // The window is shown and made active so the focus change to the failing input can be seen
    // through QApplication::focusWidget.
    void validationStopsAtTheFirstProblem()
    {
        QWidget window;
        auto *hours = new TNumberEdit(QStringLiteral("Horas"), QStringLiteral("9999"), &window);
        auto *date = new TDateInput(QStringLiteral("Inicio"), &window);
        auto *time = new TTimeInput(QStringLiteral("Hora"), &window);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        hours->setText(QStringLiteral("12"));
        date->setText(QStringLiteral("31/04/2026"));
        time->setText(QStringLiteral("25:00"));
        RecordingMessageService messages;
        // Both the date (31 April does not exist) and the time are wrong. Only one Stop message is
        // recorded, and it names the date, the first failing input in list order.
        QVERIFY(!validateInputs(messages, {hours, date, time}));
        QCOMPARE(messages.messages.size(), 1);
        QCOMPARE(messages.messages[0].kind, MessageService::Kind::Stop);
        QVERIFY(messages.messages[0].text.contains(QStringLiteral("31/04/2026")));
        QCOMPARE(QApplication::focusWidget(), date);
        // setDate and setTime replace the texts with valid values, after which the whole list
        // passes without any message.
        date->setDate(QDate(2026, 4, 30));
        time->setTime(QTime(9, 5));
        messages.clear();
        QVERIFY(validateInputs(messages, {hours, date, time}));
        QVERIFY(messages.messages.isEmpty());
    }
};

QTEST_MAIN(TestMaskedInputs)
#include "tst_maskedinputs.moc"
