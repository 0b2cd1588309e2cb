/*
 * Checks that ExecParser turns "exec" or "execute" text into a Call with a procedure name and
 * ordered arguments, each with a name and a value. Data rows give accepted text with the expected
 * procedure, the values with their exact QVariant types, and the names, which are empty for
 * positional arguments. Other rows give text that must throw ExecSyntaxError. The last tests check
 * that isExec refuses plain SQL, which commandFromText then keeps as a SqlStatement. They also
 * check that Call::toText output parses back to the same name and values.
 */
#include "data/Call.h"
#include "data/ExecParser.h"

#include <QTest>

using namespace capa;


class TestExecParser : public QObject {
    Q_OBJECT

private slots:
    void parsesCallForms_data();
    void parsesCallForms();
    void rejects_data();
    void rejects();
    void plainSqlIsNotACall();
    void renderedTextReadsBackTheSameValues_data();
    void renderedTextReadsBackTheSameValues();
    void renderedTextReadsBackTheSameName();
};

void TestExecParser::parsesCallForms_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("procedure");
    QTest::addColumn<QVariantList>("values");
    QTest::addColumn<QStringList>("names");

    // Shared by two rows. Unquoted, the blanks before 7 are skipped and the value is the integer
    // 7. Quoted, the whole string, blanks included, must come back as text.
    const QString code7 = QStringLiteral("       7");
    QTest::newRow("company code with leading blanks")
        << QStringLiteral("exec getCompanyInformation        7") << "getCompanyInformation" << QVariantList{7LL} << QStringList{""};
    QTest::newRow("upper-case keyword, leading blank")
        << QStringLiteral(" EXEC capaInscritos 1,2") << "capaInscritos" << QVariantList{1LL, 2LL} << QStringList{"", ""};
    // A blank after the name with nothing following gives zero arguments, so both expected lists
    // are empty.
    QTest::newRow("name followed by a blank, no arguments")
        << QStringLiteral("exec CapaObtenAreaTematica ") << "CapaObtenAreaTematica" << QVariantList{} << QStringList{};
    QTest::newRow("quoted text with doubled quote")
        << QStringLiteral("exec p 'O''Brien', 'a,b'") << "p" << QVariantList{"O'Brien", "a,b"} << QStringList{"", ""};
    QTest::newRow("unicode literal")
        << QStringLiteral("exec p N'Peña Ñandú'") << "p" << QVariantList{QStringLiteral("Peña Ñandú")} << QStringList{""};
    QTest::newRow("unicode literal, lower-case prefix")
        << QStringLiteral("exec p n'Peña'") << "p" << QVariantList{QStringLiteral("Peña")} << QStringList{""};
    QTest::newRow("named arguments, blanks around commas and equals")
        << QStringLiteral("exec capaCatalogoAreaGuarda @empresa=  1 , @idArea = 0,@clave='A1' ,@nombre=N'Área'")
        << "capaCatalogoAreaGuarda" << QVariantList{1LL, 0LL, "A1", QStringLiteral("Área")}
        << QStringList{"empresa", "idArea", "clave", "nombre"};
    // 12.50 must become the double 12.5 while whole numbers become qlonglong. A blank between the
    // minus sign and the digits, as in "-  4", still reads as -4.
    QTest::newRow("decimal and negative numbers")
        << QStringLiteral("exec p 12.50, -3, -  4") << "p" << QVariantList{12.5, -3LL, -4LL} << QStringList{"", "", ""};
    // NULL must give an invalid QVariant, not the text "NULL". A bare word such as US is kept as
    // text.
    QTest::newRow("NULL and a bare word")
        << QStringLiteral("exec p NULL, US") << "p" << QVariantList{QVariant(), "US"} << QStringList{"", ""};
    QTest::newRow("dates as quoted text stay text")
        << QStringLiteral("exec capaProgramaciones 1,'20240101','20241231'") << "capaProgramaciones"
        << QVariantList{1LL, "20240101", "20241231"} << QStringList{"", "", ""};
    QTest::newRow("quoted company code keeps its blanks")
        << (QStringLiteral("exec p '") + code7 + "'") << "p" << QVariantList{code7} << QStringList{""};
    // The "dbo." prefix is dropped, so the procedure compares equal to the bare name. A trailing
    // semicolon and a line comment after the call are accepted.
    QTest::newRow("schema-qualified name, trailing semicolon and comment")
        << QStringLiteral("execute dbo.capaInscritos 1; -- listo") << "capaInscritos" << QVariantList{1LL} << QStringList{""};
    // Hostile values: whatever is inside the quotes arrives verbatim and nothing after the call runs.
    QTest::newRow("injection attempt stays a value")
        << QStringLiteral("exec p 'x''; drop table empresas --'") << "p" << QVariantList{"x'; drop table empresas --"}
        << QStringList{""};
    QTest::newRow("comment marks and semicolons inside text")
        << QStringLiteral("exec p '/* no */ -- sí; ;', ';'") << "p" << QVariantList{"/* no */ -- sí; ;", ";"}
        << QStringList{"", ""};
    // Each doubled quote inside quotes yields one quote, so '''' gives one quote and '''''' gives
    // two.
    QTest::newRow("only quotes")
        << QStringLiteral("exec p '''', ''''''") << "p" << QVariantList{"'", "''"} << QStringList{"", ""};
    QTest::newRow("empty text and multi-line text")
        << QStringLiteral("exec p '', 'a\nb'") << "p" << QVariantList{"", "a\nb"} << QStringList{"", ""};
}

void TestExecParser::parsesCallForms()
{
    QFETCH(QString, text);
    QFETCH(QString, procedure);
    QFETCH(QVariantList, values);
    QFETCH(QStringList, names);

    QVERIFY(ExecParser::isExec(text));
    const Call call = ExecParser::parse(text);
    QCOMPARE(call.procedure, procedure);
    QCOMPARE(call.arguments.size(), values.size());
    for (int i = 0; i < values.size(); ++i) {
        const QVariant &got = call.arguments.at(i).value;
        QCOMPARE(call.arguments.at(i).name, names.at(i));
        // Validity is compared first, so NULL rows check only that the value is invalid and skip
        // the type and value checks.
        QCOMPARE(got.isValid(), values.at(i).isValid());
        if (values.at(i).isValid()) {
            // The type is checked separately because QVariant equality can treat numbers of
            // different types as equal. For example, it can treat 7LL and 7.0 as equal.
            QCOMPARE(got.typeId(), values.at(i).typeId());
            QCOMPARE(got, values.at(i));
        }
    }
}

void TestExecParser::rejects_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("second statement after the call") << QStringLiteral("exec p 1; drop table empresas");
    QTest::newRow("second statement after a text") << QStringLiteral("exec p 'a'; delete from usuarios");
    QTest::newRow("unclosed quote") << QStringLiteral("exec p 'abc");
    // Text after a closed quote is refused rather than read as further bare words.
    QTest::newRow("quote closed early, rest is SQL") << QStringLiteral("exec p 'a' or 1=1");
    QTest::newRow("missing argument after comma") << QStringLiteral("exec p 1,");
    QTest::newRow("named argument without value") << QStringLiteral("exec p @empresa=");
    // A number running straight into letters is an error; it is not split into a number and a
    // word.
    QTest::newRow("number glued to letters") << QStringLiteral("exec p 12abc");
    QTest::newRow("no procedure name") << QStringLiteral("exec ");
    QTest::newRow("unclosed comment") << QStringLiteral("exec p 1 /* x");
}

void TestExecParser::rejects()
{
    QFETCH(QString, text);
    // Every row must fail with ExecSyntaxError specifically. Another exception type or no
    // exception fails the row.
    QVERIFY_THROWS_EXCEPTION(ExecSyntaxError, ExecParser::parse(text));
}

void TestExecParser::plainSqlIsNotACall()
{
    // "executed_by" starts with the letters of the keyword but is one identifier, so isExec must
    // require a whole word.
    for (const QString &sql : {QStringLiteral("select 1"), QStringLiteral("executed_by"), QStringLiteral("  update x set a=1")}) {
        QVERIFY2(!ExecParser::isExec(sql), qPrintable(sql));
        // commandFromText returns a variant, and text that is not a call must land in its
        // SqlStatement alternative.
        QVERIFY(std::holds_alternative<SqlStatement>(commandFromText(sql)));
    }
}

void TestExecParser::renderedTextReadsBackTheSameValues_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::newRow("quotes") << QVariant(QStringLiteral("'; drop table x --"));
    QTest::newRow("accents") << QVariant(QStringLiteral("Capacitación en Peñasco"));
    QTest::newRow("integer") << QVariant(42LL);
    QTest::newRow("decimal") << QVariant(1234.75);
    // Numbers Qt writes with an exponent by default, which the tokenizer does not read.
    QTest::newRow("beyond 64 bits") << QVariant(1.2888888888888889e51);
    // The largest finite double must render and read back exactly. The same goes for the tiny
    // fraction below, 1e-7.
    QTest::newRow("largest double") << QVariant(1.7976931348623157e308);
    QTest::newRow("tiny fraction") << QVariant(0.0000001);
    // An invalid QVariant must render as something that parses back to an invalid value.
    QTest::newRow("null") << QVariant();
}

// A name that reads as one only in brackets keeps them in the text.
void TestExecParser::renderedTextReadsBackTheSameName()
{
    // These names include a blank, plus and minus signs, and a semicolon that would otherwise end
    // the statement. All must survive rendering.
    for (const QString &name : {QStringLiteral("capaInscritos"), QStringLiteral("capa inscritos"),
                                QStringLiteral("a+u-b"), QStringLiteral("x;y")}) {
        const Call call(name);
        QCOMPARE(ExecParser::parse(call.toText()).procedure, name);
    }
}

// Messages and logs show the call as text; that text must mean the same call.
void TestExecParser::renderedTextReadsBackTheSameValues()
{
    QFETCH(QVariant, value);
    Call call(QStringLiteral("p"));
    // The same value is added once positionally and once under a name, so both argument forms are
    // rendered and read back.
    call.arg(value).arg(QStringLiteral("nombre"), value);
    const Call back = ExecParser::parse(call.toText());
    QCOMPARE(back.arguments.size(), 2);
    // Values must be equal after the round trip; doubles in particular must not lose digits in the
    // text form.
    QCOMPARE(back.arguments.at(0).value, value);
    QCOMPARE(back.arguments.at(1).name, QStringLiteral("nombre"));
    QCOMPARE(back.arguments.at(1).value, value);
}

QTEST_APPLESS_MAIN(TestExecParser)
#include "tst_execparser.moc"
