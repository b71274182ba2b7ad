// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Moravel developers

#include "tests/form_driver.h"
#include "ui/moravel.h"

#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

#include <variant>

using testing::FormDriver;
using testing::kResultFields;
using testing::Shown;
using testing::Typed;

namespace {

// Besides unwrapping, this checks the kind: std::get throws std::bad_variant_access when the value
// holds a whole number, a text or nothing, so a result of the wrong kind cannot pass as an equal
// number.
double number(const calc::Value& value) { return std::get<double>(value); }

// The information text, letter for letter.
const char* const kInformation =
    "Программа написана для простейшего расчета трансиков. Напряжение питания "
    "нагрузки - требуемое напряжение после выпрямителя (диодного моста). При любых "
    "расчетах диаметр провода возможно округлять до одной цифры после запятой к "
    "большему значению. Отношение ширины сердечника к толщине набора желательно "
    "считать в пределах 1,5 - 1,7. Площадь окна должна быть не менее чем показана в "
    "расчете для размещения провода на каркасе.";

// A value as a test reads it: its kind, and what it holds.
QString describe(const calc::Value& value)
{
    // One overload for each kind the tests tell apart. The prefix keeps equal-looking values
    // distinct: the start mains reads "whole 220", the same digits typed by hand read "text
    // "220"".
    struct Describe {
        QString operator()(std::monostate) const { return "nothing"; }
        QString operator()(std::int16_t whole) const { return "whole " + QString::number(whole); }
        // Fifteen significant digits hide the binary tail of a double, so 0.35 reads "double 0.35"
        // and can be compared with a literal in the data rows.
        QString operator()(double number) const { return "double " + QString::number(number, 'g', 15); }
        QString operator()(const std::string& text) const
        {
            return "text \"" + QString::fromStdString(text) + "\"";
        }
    };
    return std::visit(Describe{}, value);
}

// The kinds the results hold: one word when all hold the same kind.
QString resultKinds(const calc::FormValues& values)
{
    // describe() puts the kind first, so the part before the first space is enough: "double 28.8"
    // becomes "double". After duplicates go, a uniform set gives one word, "nothing" before the
    // first calculation, while a mixed set gives a comma-separated list that matches no expected
    // row.
    QStringList kinds;
    for (const calc::Value* value : {&values.U_ii, &values.I_ii, &values.P_ii, &values.P_Trans, &values.I_i,
                                     &values.W_i, &values.W_ii, &values.S_Serd, &values.S_Wind, &values.D_i})
        kinds << describe(*value).section(' ', 0, 0);
    kinds.removeDuplicates();
    return kinds.join(", ");
}

} // namespace

// Qt Test runs initTestCase() first, then the other slots in the order declared, calling a slot
// once per row of the _data slot that shares its name. Each test that drives the form builds its
// own FormDriver, so no row depends on fields or values left by another.
class TestForm : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void startUp();
    void commandRightAfterStartRefuses();
    void calculation_data();
    void calculation();
    void pastedNumbers_data();
    void pastedNumbers();
    void typedFromStart_data();
    void typedFromStart();
    void unusableMains_data();
    void unusableMains();
    void typingSequence_data();
    void typingSequence();
    void valuesBetweenReactions_data();
    void valuesBetweenReactions();
    void refusedCommandEmptiesAll_data();
    void refusedCommandEmptiesAll();
    void resultsWrittenInOrder();
    void editsDoNotTouchResults();
};

// The tests type and expect numbers with the separator from TypedSeparator(), so the system locale
// must agree with it. A failure here makes Qt Test skip the remaining tests, instead of reporting
// many misleading mismatches in the numbers.
void TestForm::initTestCase() { QCOMPARE(QLocale::system().decimalPoint(), testing::TypedSeparator()); }

// Checks the start state twice over: what the fields show, and what the form holds behind them.
// The two differ in form, as the current is shown as 100 mA but held as 0.1 A.
void TestForm::startUp()
{
    FormDriver driver;
    QVERIFY(driver.show());
    QCOMPARE(driver.field("U_i_Disp")->text(), "220");
    QCOMPARE(driver.field("U_Nagr_Disp1")->text(), "1");
    QCOMPARE(driver.field("I_Nagr_Disp1")->text(), "100");
    const QString information = driver.form.findChild<QPlainTextEdit*>("Inform_Txt")->toPlainText();
    // The size counts UTF-16 units, not the bytes of the UTF-8 literal. Checked by itself, it
    // reports a missing or extra character before the texts are compared.
    QCOMPARE(information.size(), 422);
    COMPARE_TEXTS(information, QString::fromUtf8(kInformation));
    // Russian in Cyrillic letters throughout: a Latin look-alike is a fault, also in the text above.
    for (const QChar c : information)
        QVERIFY2(!c.isLetter() || c.script() == QChar::Script_Cyrillic,
                 qPrintable(QString("a non-Cyrillic %1").arg(c)));
    COMPARE_RESULTS(driver.results(), QStringList(kResultFields.size(), QString()));

    const calc::FormValues& values = driver.form.values();
    // The kind matters as well as the number: the start mains is a 16-bit whole number, and
    // becomes a text once its field is edited.
    QVERIFY(std::holds_alternative<std::int16_t>(values.U_i));
    QCOMPARE(std::get<std::int16_t>(values.U_i), 220);
    QCOMPARE(number(values.I_Nagr), 0.1);
    QCOMPARE(number(values.K_Nagr), 0.8);
}

// The form starts with a load voltage of 1, below the 3 V that the calculation rows show as
// accepted, so pressing the button straight away must leave every result empty.
void TestForm::commandRightAfterStartRefuses()
{
    FormDriver driver;
    QVERIFY(driver.show());
    driver.press("Command2");
    COMPARE_RESULTS(driver.results(), QStringList(kResultFields.size(), QString()));
}

// The expected lists follow the order of kResultFields and are written with a dot; Shown() is
// applied to them before comparing. Between them the rows cover both ends of the accepted load, 3
// to 130 V and 100 to 1000 mA, and load coefficients of 0.8, 1, 1.2, 1.4 and 1.7.
void TestForm::calculation_data()
{
    // clang-format off
    QTest::addColumn<QString>("mains"); // empty: left as at start
    QTest::addColumn<QString>("volts");
    QTest::addColumn<QString>("milliamps");
    QTest::addColumn<QStringList>("expected");

    // Traced: 500 mA gives the coefficient 1.2, so 24 * 1.2 = 28.80 V and 0.5 * 1.5 = 0.75 A.
    // Their product is 21.6 W, times 1.25 is 27.0 W, over 220 V is 0.12 A, and half of 27.0 is the
    // window area 13.5.
    QTest::newRow("24 V 500 mA")
        << "" << "24" << "500"
        << QStringList{"28.80", "0.75", "21.6", "27.0", "0.12", "6.8", "1628", "234", "0.22", "0.55", "13.5"};
    QTest::newRow("48.5 V 300 mA at 230 V")
        << "230" << "48.5" << "300"
        << QStringList{"48.50", "0.45", "21.8", "27.3", "0.12", "6.8", "1694", "393", "0.22", "0.42", "13.6"};
    QTest::newRow("18 V 1000 mA")
        << "" << "18" << "1000"
        << QStringList{"30.60", "1.50", "45.9", "57.4", "0.26", "9.8", "1117", "171", "0.32", "0.77", "28.7"};
    // Guards a rounding step. Unrounded, the power is 33.60 * 0.99 * 1.25 = 41.58, shown as 41.6.
    // The rows fit a wire of 0.02 times the root of the milliamps: 41.6 / 220 gives 0.27502, shown
    // as 0.28, whereas 41.58 / 220 would give 0.27495 and show 0.27.
    QTest::newRow("primary wire from the power as shown")
        << "" << "24" << "660"
        << QStringList{"33.60", "0.99", "33.3", "41.6", "0.19", "8.4", "1312", "220", "0.28", "0.63", "20.8"};
    // The primary current is about 0.45 / 220 = 0.002 A and shows as "0.00", yet the primary turns
    // and wire are still expected to be filled in.
    QTest::newRow("smallest load")
        << "" << "3" << "100"
        << QStringList{"2.40", "0.15", "0.4", "0.5", "0.00", "0.9", "12614", "151", "0.03", "0.24", "0.2"};
    QTest::newRow("largest load")
        << "" << "130" << "1000"
        << QStringList{"221.00", "1.50", "331.5", "414.4", "1.88", "26.5", "416", "459", "0.87", "0.77", "207.2"};
    // 104.00 * 0.15 * 1.25 = 19.5, and half of that is exactly 9.75, which must show as 9.8.
    QTest::newRow("window area tie 9.75")
        << "" << "130" << "100"
        << QStringList{"104.00", "0.15", "15.6", "19.5", "0.09", "5.7", "1916", "996", "0.19", "0.24", "9.8"};
    // On paper 14.40 * 0.75 * 1.25 / 2 is 6.75. Even where the double falls slightly short of
    // that, 6.8 is expected, so formatting the raw double directly could show 6.7.
    QTest::newRow("window area just below 6.75")
        << "" << "12" << "500"
        << QStringList{"14.40", "0.75", "10.8", "13.5", "0.06", "4.8", "2303", "166", "0.16", "0.55", "6.8"};
    // The same edge for the secondary power: 5.10 * 1.50 = 7.65 on paper, and 7.7 is expected.
    QTest::newRow("secondary power just below 7.65")
        << "" << "3" << "1000"
        << QStringList{"5.10", "1.50", "7.7", "9.6", "0.04", "4.0", "2736", "70", "0.13", "0.77", "4.8"};
    // Typing turns the held mains from a whole number into a text; the results must equal those of
    // the first row.
    QTest::newRow("typed 220 equals the start value")
        << "220" << "24" << "500"
        << QStringList{"28.80", "0.75", "21.6", "27.0", "0.12", "6.8", "1628", "234", "0.22", "0.55", "13.5"};
    // clang-format on
}

void TestForm::calculation()
{
    QFETCH(QString, mains);
    QFETCH(QString, volts);
    QFETCH(QString, milliamps);
    QFETCH(QStringList, expected);

    FormDriver driver;
    QVERIFY(driver.show());
    // An empty cell skips the typing, so the mains keeps its start value and kind. An emptied
    // mains field is a separate case, tested in unusableMains().
    if (!mains.isEmpty())
        driver.typeOver("U_i_Disp", Typed(mains));
    driver.calculate(volts, milliamps);
    COMPARE_RESULTS(driver.results(), Shown(expected));
}

void TestForm::pastedNumbers_data()
{
    // clang-format off
    QTest::addColumn<QString>("volts");
    QTest::addColumn<QString>("milliamps");

    // The load fields keep four characters: what is cut off does not matter.
    QTest::newRow("line ends of a spreadsheet cell") << "24\r\n" << "500\r\n";
    // These rows put invisible or blank characters before, after or around the digits. Within the
    // limit of four characters the digits themselves all survive, as in a narrow no-break space
    // followed by 500.
    QTest::newRow("no-break spaces") << "\u00A024\u00A0" << "\u202F500";
    QTest::newRow("direction marks and a byte-order mark") << "\u200E24\u200F" << "\uFEFF500";
    QTest::newRow("Arabic letter mark") << "\u061C24" << "\u061C500";
    QTest::newRow("zero-width and ideographic spaces") << "\u200B24\u3000" << "500\u2009";
    // clang-format on
}

// A number copied from another program keeps what stood around it; the results are those of
// 24 V at 500 mA all the same.
void TestForm::pastedNumbers()
{
    QFETCH(QString, volts);
    QFETCH(QString, milliamps);

    FormDriver driver;
    QVERIFY(driver.show());
    driver.paste("U_Nagr_Disp1", Typed(volts));
    driver.paste("I_Nagr_Disp1", milliamps);
    driver.press("Command2");
    COMPARE_RESULTS(
        driver.results(),
        Shown({"28.80", "0.75", "21.6", "27.0", "0.12", "6.8", "1628", "234", "0.22", "0.55", "13.5"}));
}

// Tab moves from the voltage to the current and then to the button, which the final space presses.
// The rows therefore also pin down the tab order and the field that has the focus at start.
void TestForm::typedFromStart_data()
{
    // clang-format off
    QTest::addColumn<QString>("keys"); // typed right after start, without selecting anything
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("24 V 500 mA")
        << "24\t500\t "
        << QStringList{"28.80", "0.75", "21.6", "27.0", "0.12", "6.8", "1628", "234", "0.22", "0.55", "13.5"};
    // The second tab passes over the current without typing, so the results are those of 3 V at
    // 100 mA. The typed 3 must replace the initial 1, not join it.
    QTest::newRow("3 V, the current left at 100 mA")
        << "3\t\t "
        << QStringList{"2.40", "0.15", "0.4", "0.5", "0.00", "0.9", "12614", "151", "0.03", "0.24", "0.2"};
    // clang-format on
}

void TestForm::typedFromStart()
{
    QFETCH(QString, keys);
    QFETCH(QStringList, expected);

    FormDriver driver;
    QVERIFY(driver.show());
    driver.typeKeys(keys);
    COMPARE_RESULTS(driver.results(), Shown(expected));
}

void TestForm::unusableMains_data()
{
    // clang-format off
    QTest::addColumn<QString>("mains");

    QTest::newRow("empty") << "";
    QTest::newRow("zero") << "0";
    QTest::newRow("negative") << "-220";
    QTest::newRow("letters") << "abc";
    QTest::newRow("lone separator") << ".";
    // A 1 followed by 400 zeros, while the largest double is about 1.8e308: the text is made of
    // digits only but has no finite value.
    QTest::newRow("beyond the double range") << "1" + QString(400, '0');
    // clang-format on
}

void TestForm::unusableMains()
{
    QFETCH(QString, mains);

    FormDriver driver;
    QVERIFY(driver.show());
    driver.calculate("24", "500"); // a full set first, so that emptying shows
    driver.typeOver("U_i_Disp", Typed(mains));
    driver.press("Command2");
    // Only the fifth, seventh and ninth results, the primary current, turns and wire, depend on
    // the mains, so they alone are emptied. The rest must stand, which sets this apart from a
    // refused load, where everything is emptied.
    COMPARE_RESULTS(driver.results(),
                    Shown({"28.80", "0.75", "21.6", "27.0", "", "6.8", "", "234", "", "0.55", "13.5"}));
}

void TestForm::typingSequence_data()
{
    // clang-format off
    QTest::addColumn<QStringList>("keys"); // "\b": backspace; the first key replaces the text
    QTest::addColumn<QList<double>>("coefficients");
    QTest::addColumn<double>("amperes");

    QTest::newRow("5 0 0") << QStringList{"5", "0", "0"} << QList<double>{0.8, 0.8, 1.2} << 0.5;
    // At 2000 the current follows to 2.0 A, but the coefficient stays at the 1 it got from 200.
    // What the form holds thus depends on the keys typed on the way, not just on the final text.
    QTest::newRow("2 0 0 0 keeps the coefficient of 200")
        << QStringList{"2", "0", "0", "0"} << QList<double>{0.8, 0.8, 1, 1} << 2.0;
    QTest::newRow("1 5 0 0") << QStringList{"1", "5", "0", "0"} << QList<double>{0.8, 0.8, 1, 1} << 1.5;
    // From the initial "100" the backspaces leave "10", "1" and an empty field; none of these, nor
    // 3 and 30, moves the coefficient from 0.8. Only 300 makes it 1.
    QTest::newRow("delete to empty then 3 0 0")
        << QStringList{"\b", "\b", "\b", "3", "0", "0"} << QList<double>{0.8, 0.8, 0.8, 0.8, 0.8, 1}
        << 0.3;
    // clang-format on
}

void TestForm::typingSequence()
{
    QFETCH(QStringList, keys);
    QFETCH(QList<double>, coefficients);
    QFETCH(double, amperes);

    FormDriver driver;
    QVERIFY(driver.show());
    QLineEdit* current = driver.field("I_Nagr_Disp1");
    current->setFocus();
    // Puts the cursor behind the text and drops any selection, so that each backspace removes one
    // character. With the text still selected, the first one would empty the field and the steps
    // in between would be lost.
    current->end(false);
    if (keys.first() != "\b")
        current->selectAll();
    QList<double> seen;
    for (const QString& key : keys) {
        if (key == "\b")
            QTest::keyClick(current, Qt::Key_Backspace);
        else
            QTest::keyClicks(current, key);
        // Read after every key, because the form reacts to each change of the text and not only to
        // the finished number.
        const calc::Value& k = driver.form.values().K_Nagr;
        // Both kinds are widened to double here, so this test compares only the size of the
        // coefficient; its kind is checked in valuesBetweenReactions().
        seen << (std::holds_alternative<std::int16_t>(k) ? std::get<std::int16_t>(k) : std::get<double>(k));
    }
    QCOMPARE(seen, coefficients);
    QCOMPARE(number(driver.form.values().I_Nagr), amperes);
}

void TestForm::valuesBetweenReactions_data()
{
    // clang-format off
    QTest::addColumn<QStringList>("steps"); // "FIELD=TEXT" typed over the field, or a button pressed
    QTest::addColumn<QStringList>("held"); // U_i, U_Nagr, I_Nagr, K_Nagr, then the results' kinds

    QTest::newRow("after start") << QStringList{}
        << QStringList{"whole 220", "nothing", "double 0.1", "double 0.8", "nothing"};
    QTest::newRow("mains typed") << QStringList{"U_i_Disp=230"}
        << QStringList{"text \"230\"", "nothing", "double 0.1", "double 0.8", "nothing"};
    QTest::newRow("mains emptied") << QStringList{"U_i_Disp="}
        << QStringList{"text \"\"", "nothing", "double 0.1", "double 0.8", "nothing"};
    QTest::newRow("mains typed back to 220") << QStringList{"U_i_Disp=220"}
        << QStringList{"text \"220\"", "nothing", "double 0.1", "double 0.8", "nothing"};
    QTest::newRow("150 mA") << QStringList{"I_Nagr_Disp1=150"}
        << QStringList{"whole 220", "nothing", "double 0.15", "whole 1", "nothing"};
    QTest::newRow("349 mA") << QStringList{"I_Nagr_Disp1=349"}
        << QStringList{"whole 220", "nothing", "double 0.349", "whole 1", "nothing"};
    QTest::newRow("350 mA") << QStringList{"I_Nagr_Disp1=350"}
        << QStringList{"whole 220", "nothing", "double 0.35", "double 1.2", "nothing"};
    QTest::newRow("calculated") << QStringList{"U_Nagr_Disp1=24", "I_Nagr_Disp1=500", "Command2"}
        << QStringList{"whole 220", "text \"24\"", "double 0.5", "double 1.2", "double"};
    QTest::newRow("calculated with a fraction") << QStringList{"U_Nagr_Disp1=48.5", "I_Nagr_Disp1=300", "Command2"}
        << QStringList{"whole 220", "text \"" + Typed("48.5") + "\"", "double 0.3", "whole 1", "double"};
    QTest::newRow("calculated on a typed mains")
        << QStringList{"U_i_Disp=230", "U_Nagr_Disp1=24", "I_Nagr_Disp1=500", "Command2"}
        << QStringList{"text \"230\"", "text \"24\"", "double 0.5", "double 1.2", "double"};
    // The refused 131 does not replace the held "24", and the results keep their doubles: a
    // refusal empties what is shown, not what is held.
    QTest::newRow("refused after a calculation")
        << QStringList{"U_Nagr_Disp1=24", "I_Nagr_Disp1=500", "Command2", "U_Nagr_Disp1=131", "Command2"}
        << QStringList{"whole 220", "text \"24\"", "double 0.5", "double 1.2", "double"};
    // clang-format on
}

// What the form keeps between its reactions, each value of its kind: the mains the whole number
// 220 until its field changes, then a text; the load voltage a text; the coefficient the whole
// number 1 from 150 to 349 mA, not a double.
void TestForm::valuesBetweenReactions()
{
    QFETCH(QStringList, steps);
    QFETCH(QStringList, held);

    FormDriver driver;
    QVERIFY(driver.show());
    for (const QString& step : steps) {
        // The text is everything after the first "=", so "U_i_Disp=" types an empty text over the
        // field. A step without "=" is taken as the name of a button.
        if (step.contains('='))
            driver.typeOver(step.section('=', 0, 0), Typed(step.section('=', 1)));
        else
            driver.press(step);
    }
    const calc::FormValues& values = driver.form.values();
    QCOMPARE((QStringList{describe(values.U_i), describe(values.U_Nagr), describe(values.I_Nagr),
                          describe(values.K_Nagr), resultKinds(values)}),
             held);
}

// The voltage and current rows lie just outside the limits that calculation_data() shows as
// accepted: 2.9 and 131 V against 3 and 130 V, 99 and 1001 mA against 100 and 1000 mA.
void TestForm::refusedCommandEmptiesAll_data()
{
    // clang-format off
    QTest::addColumn<QString>("volts");
    QTest::addColumn<QString>("milliamps");

    QTest::newRow("131 V") << "131" << "500";
    QTest::newRow("2.9 V") << "2.9" << "500";
    QTest::newRow("99 mA") << "24" << "99";
    QTest::newRow("1001 mA") << "24" << "1001";
    QTest::newRow("2000 mA typed") << "24" << "2000";
    QTest::newRow("empty voltage") << "" << "500";
    QTest::newRow("empty current") << "24" << "";
    QTest::newRow("lone minus") << "-" << "500";
    QTest::newRow("letters") << "24" << "abc";
    // clang-format on
}

void TestForm::refusedCommandEmptiesAll()
{
    QFETCH(QString, volts);
    QFETCH(QString, milliamps);

    FormDriver driver;
    QVERIFY(driver.show());
    driver.calculate("24", "500");
    // Without this check, fields that had never been filled would pass the comparison with empty
    // texts below.
    QVERIFY(!driver.results().contains(QString()));
    const double power = number(driver.form.values().P_Trans);

    driver.calculate(volts, milliamps);
    COMPARE_RESULTS(driver.results(), QStringList(kResultFields.size(), QString()));
    // The fields are empty by now, but the power held behind them must still be that of the
    // accepted calculation.
    QCOMPARE(number(driver.form.values().P_Trans), power);
}

void TestForm::resultsWrittenInOrder()
{
    FormDriver driver;
    QVERIFY(driver.show());
    QStringList written;
    for (const QString& name : kResultFields) {
        // textChanged fires only when the text really differs. Each result goes from empty to a
        // number and later back to empty, so one write per field gives one entry, and a field
        // written twice with different texts would show up as an extra name.
        QObject::connect(driver.field(name), &QLineEdit::textChanged, &driver.form,
                         [&written, name] { written << name; });
    }
    driver.calculate("24", "500");
    QCOMPARE(written, kResultFields);

    written.clear();
    driver.typeOver("U_Nagr_Disp1", Typed("131"));
    driver.press("Command2");
    // Emptying must run through the fields in the same order as filling. Typing 131 adds no entry,
    // since only result fields are connected.
    QCOMPARE(written, kResultFields);
}

void TestForm::editsDoNotTouchResults()
{
    FormDriver driver;
    QVERIFY(driver.show());
    driver.calculate("24", "500");
    const QStringList before = driver.results();

    driver.typeOver("U_i_Disp", Typed("230"));
    driver.typeOver("U_Nagr_Disp1", Typed("48"));
    driver.typeOver("I_Nagr_Disp1", Typed("300"));
    // New inputs alone must leave the old results on show; they change only when the button is
    // pressed.
    COMPARE_RESULTS(driver.results(), before);

    // Types the load again but not the mains, so the 230 entered above must still count.
    driver.calculate("24", "500");
    QCOMPARE(driver.field("I_i_Disp")->text(), Shown({"0.12"}).first()); // 27.0 / 230
    // This is the line that proves the new mains was used: 1628 turns at 220 V become 1628 * 230 /
    // 220 = 1702. The current cannot tell, as it rounds to 0.12 at either voltage.
    QCOMPARE(driver.field("W_i_Disp")->text(), "1702");
}

// Supplies main() with the QApplication that widgets need. Since the Q_OBJECT class is declared in
// a .cpp, its moc file has to be included after it.
QTEST_MAIN(TestForm)
#include "tst_form.moc"
