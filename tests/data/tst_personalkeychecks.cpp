// The checks of the keys a DC-3 prints: a CURP or an RFC is well formed only with the right length,
// pattern, a real date and the right check character.
#include "data/PersonalKeyChecks.h"
#include "database/seed/PersonalKeys.h"

#include <QTest>

using namespace capa;
using namespace Qt::Literals::StringLiterals;

namespace {

// A CURP built by the published rules, and the same with its last character changed.
QString goodCurp()
{
    // The seed builder's CURP for a fixed person born on 29 February 1988, a leap year; the date
    // row below edits this into a day that does not exist.
    return database::seeds::curp({u"María José"_s, u"Peña"_s, u"Núñez"_s, QDate(1988, 2, 29), u'M', u"NL"_s}, 0);
}

// The key is taken by value, so the caller's string is left as it was and a changed copy comes
// back.
QString withCharacter(QString key, qsizetype at, QChar c)
{
    key[at] = c;
    return key;
}

QString otherCheck(const QString &key)
{
    // The last (check) character is replaced with one that is certainly different: '1' if it was
    // '0', otherwise '0'.
    return withCharacter(key, key.size() - 1, key.back() == u'0' ? u'1' : u'0');
}

} // namespace

class TestPersonalKeyChecks : public QObject {
    Q_OBJECT

private slots:
    void curp_data()
    {
        QTest::addColumn<QString>("curp");
        QTest::addColumn<bool>("wellFormed");
        const QString good = goodCurp();
        QTest::newRow("built by the rules") << good << true;
        QTest::newRow("wrong check digit") << otherCheck(good) << false;
        QTest::newRow("seventeen characters") << good.left(17) << false;
        QTest::newRow("nineteen characters") << good + u'0' << false;
        QTest::newRow("lower case") << good.toLower() << false;
        QTest::newRow("blank around it") << u' ' + good << false;
        QTest::newRow("empty") << QString() << false;
        // Index 10 holds the sex letter, which must be H or M.
        QTest::newRow("sex neither H nor M") << withCharacter(good, 10, u'X') << false;
        QTest::newRow("unknown state") << withCharacter(withCharacter(good, 11, u'X'), 12, u'X') << false;
        // 29 February of a year that has none (the check digit made right for it).
        const QString noSuchDay = withCharacter(good, 5, u'9').left(17);
        QTest::newRow("date that does not exist") << noSuchDay + curpCheckDigit(noSuchDay) << false;
        // Index 0 must be a letter. The check digit is recomputed here as well, so only the
        // pattern fails.
        const QString digitForLetter = withCharacter(good, 0, u'1').left(17);
        QTest::newRow("digit among the letters") << digitForLetter + curpCheckDigit(digitForLetter) << false;
    }
    void curp()
    {
        QFETCH(QString, curp);
        QFETCH(bool, wellFormed);
        // The rows expect lower case and surrounding blanks to be rejected, not normalised.
        QCOMPARE(curpIsWellFormed(curp), wellFormed);
    }

    void rfc_data()
    {
        QTest::addColumn<QString>("rfc");
        QTest::addColumn<bool>("wellFormed");
        const QString company = database::seeds::companyRfc(u"Manufacturas Industriales"_s, QDate(2003, 5, 15), 7);
        const QString person =
            database::seeds::personRfc({u"Luis"_s, u"Garza"_s, u"Soto"_s, QDate(1979, 11, 3), u'H', u"CL"_s}, 12);
        QTest::newRow("company, twelve characters") << company << true;
        QTest::newRow("person, thirteen characters") << person << true;
        QTest::newRow("company with a wrong check") << otherCheck(company) << false;
        QTest::newRow("person with a wrong check") << otherCheck(person) << false;
        // Only the first nine characters are kept, dropping the homoclave.
        QTest::newRow("without homoclave") << company.left(9) << false;
        QTest::newRow("lower case") << company.toLower() << false;
        QTest::newRow("empty") << QString() << false;
        // Index 5 of the company RFC becomes '3' and the first 11 characters get a fresh check
        // character, so only the month is at fault.
        const QString month13 = withCharacter(company, 5, u'3').left(11);
        QTest::newRow("month that does not exist") << month13 + rfcCheckDigit(month13) << false;
    }
    void rfc()
    {
        QFETCH(QString, rfc);
        QFETCH(bool, wellFormed);
        QCOMPARE(rfcIsWellFormed(rfc), wellFormed);
    }
};

QTEST_GUILESS_MAIN(TestPersonalKeyChecks)
#include "tst_personalkeychecks.moc"
