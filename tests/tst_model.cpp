// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Moravel developers

// A model-based test of the real window: a seeded random sequence of user actions (select all
// and type, paste, backspace, clear, "Расчет") on the offscreen form, checked after every
// action against a small model of the form's input rules written here, not taken from ui/: what a
// field keeps, which current chooses which coefficient, when the command refuses. The results of
// an admitted command come from calc::Schet on the model's texts, since the chain and the number
// texts have tables and fuzzers of their own. A failing run prints its seed and the shortest
// action list found that fails.
//
// MORAVEL_MODEL_SEED=N plays another seed; MORAVEL_MODEL_ACTIONS=N changes the number of actions.
#include "calc/schet.h"
#include "form/field_names.h"
#include "tests/form_driver.h"
#include "ui/moravel.h"

#include <QClipboard>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QtTest>

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <variant>
#include <vector>

namespace {

// ---------------------------------------------------------------------------------------------
// The model, from the rules.

enum Input { Mains, Volts, Milliamps };
const char* const kInputNames[] = {"U_i_Disp", "U_Nagr_Disp1", "I_Nagr_Disp1"};
const int kInputMaxLength[] = {-1, 4, 4}; // -1: any length

constexpr int kResults = static_cast<int>(form::kResultFields.size());
// What may stand around a number: tab, line ends, the Unicode space separators and the invisible
// marks (default-ignorable code points) that copies from spreadsheets and web pages carry; of
// these, the ones the generator writes.
bool blank(QChar c)
{
    static const QString marks =
        QStringLiteral("\t\n\r\u200B\u200E\u200F\u061C\uFEFF\u00AD\u2060\u2066\u2069\uFE0F");
    return c.category() == QChar::Separator_Space || marks.contains(c);
}

// Blanks that a copied number carries, for the generator.
const QString kCopiedBlanks[] = {"\t",     " ",      "\r\n",   "\n",     "\u00A0", "\u202F",
                                 "\u2009", "\u200E", "\u200F", "\u061C", "\uFEFF", "\u200B",
                                 "\u3000", "\u00AD", "\u2060", "\u2066", "\u2069", "\uFE0F"};

// A number as a text holds it: blanks around, one optional sign, digits with at most one
// separator (the locale's, the point or the comma) and at least one digit; nothing beyond the double
// range. The value is the nearest double, as std::from_chars reads it.
std::optional<double> numberIn(const QString& text, const QString& separator)
{
    qsizetype first = 0, last = text.size();
    while (first < last && blank(text[first]))
        ++first;
    while (last > first && blank(text[last - 1]))
        --last;
    std::string plain; // ASCII: sign, digits and the point
    qsizetype i = first;
    if (i < last && (text[i] == u'+' || text[i] == u'-')) {
        if (text[i] == u'-')
            plain += '-';
        ++i;
    }
    bool separatorSeen = false, digitSeen = false;
    while (i < last) {
        const QChar c = text[i];
        if (c >= u'0' && c <= u'9') {
            plain += static_cast<char>(c.unicode());
            digitSeen = true;
            ++i;
        } else if (!separatorSeen && QStringView(text).mid(i, last - i).startsWith(separator)) {
            plain += '.';
            separatorSeen = true;
            i += separator.size();
        } else if (!separatorSeen && (c == u'.' || c == u',')) {
            plain += '.';
            separatorSeen = true;
            ++i;
        } else {
            return std::nullopt;
        }
    }
    if (!digitSeen)
        return std::nullopt;
    double value = 0;
    const auto [end, error] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
    if (error != std::errc{} || end != plain.data() + plain.size())
        return std::nullopt;
    return value;
}

// A coefficient: 1 is held as a whole number, the others as doubles.
struct Coefficient {
    bool whole;
    double value;
    bool operator==(const Coefficient&) const = default;
};

// The texts Schet reads and writes, as plain strings.
class Fields final : public calc::FieldTexts {
public:
    std::string Text(calc::Field field) const override { return texts_[index(field)]; }
    void SetText(calc::Field field, std::string_view text) override { texts_[index(field)] = text; }
    void set(calc::Field field, const QString& text) { texts_[index(field)] = text.toStdString(); }
    QString get(calc::Field field) const { return QString::fromStdString(texts_[index(field)]); }

private:
    static std::size_t index(calc::Field field) { return static_cast<std::size_t>(field); }
    std::array<std::string, calc::kFieldCount> texts_;
};

struct Model {
    Model(QString typed, QString shown) : separator(std::move(typed)), shownSeparator(std::move(shown)) {}

    QString separator; // typed; the point and the comma are read as well
    QString shownSeparator;
    std::array<QString, 3> inputs{"220", "1", "100"};
    std::array<QString, kResults> results{};
    double iNagr = 0.1;
    Coefficient kNagr{false, 0.8};
    std::optional<QString> mainsText; // nothing: the whole number 220 of the start
    int calculations = 0;             // commands that calculated rather than emptied the results

    // The field's text changed to `text`, by one keystroke, a paste or a deletion.
    void changed(Input input, const QString& text)
    {
        inputs[input] = text;
        if (input == Mains) {
            mainsText = text;
        } else if (input == Milliamps) {
            if (const auto milliamps = numberIn(text, separator)) {
                iNagr = *milliamps / 1000.0;
                if (iNagr < 0.15)
                    kNagr = {false, 0.8};
                else if (iNagr < 0.35)
                    kNagr = {true, 1};
                else if (iNagr < 0.55)
                    kNagr = {false, 1.2};
                else if (iNagr < 0.75)
                    kNagr = {false, 1.4};
                else if (iNagr < 0.9)
                    kNagr = {false, 1.5};
                else if (iNagr <= 1)
                    kNagr = {false, 1.7};
            }
        }
    }

    int maxLength(Input input) const { return kInputMaxLength[input]; }

    // The text an edit holds after `more` is inserted at its end.
    QString inserted(Input input, const QString& more) const
    {
        const QString& text = inputs[input];
        if (maxLength(input) < 0)
            return text + more;
        return text + more.left(std::max<qsizetype>(0, maxLength(input) - text.size()));
    }

    void command()
    {
        const auto milliamps = numberIn(inputs[Milliamps], separator);
        const auto volts = numberIn(inputs[Volts], separator);
        if (!milliamps || !volts || *milliamps < 100 || *milliamps > 1000 || *volts < 3 || *volts > 130) {
            results.fill(QString());
            return;
        }
        ++calculations;
        iNagr = *milliamps / 1000.0;
        calc::FormValues values;
        values.U_i = mainsText ? calc::Value(mainsText->toStdString()) : calc::Value(std::int16_t{220});
        values.K_Nagr = kNagr.whole ? calc::Value(static_cast<std::int16_t>(kNagr.value)) : kNagr.value;
        Fields fields;
        fields.set(calc::Field::U_Nagr_Disp1, inputs[Volts]);
        fields.set(calc::Field::I_Nagr_Disp1, inputs[Milliamps]);
        const std::string read = separator.toStdString(), written = shownSeparator.toStdString();
        calc::Schet(values, fields, {read, written});
        for (int i = 0; i < kResults; ++i)
            results[i] = fields.get(form::kResultFields[i]);
    }
};

// ---------------------------------------------------------------------------------------------
// The actions and their random choice.

enum class Kind { Type, Paste, Backspace, Clear, Command };

struct Action {
    Kind kind;
    Input input = Mains;
    QString text;
};

QString quoted(const QString& text)
{
    QString out = "\"";
    const qsizetype shownLength = text.size() > 60 ? 40 : text.size();
    for (qsizetype i = 0; i < shownLength; ++i) {
        const QChar c = text[i];
        if (c == u'\t')
            out += "\\t";
        else if (c == u'\n')
            out += "\\n";
        else if (c == u'"' || c == u'\\')
            out += QString("\\") + c;
        else
            out += c;
    }
    out += "\"";
    if (shownLength < text.size())
        out += QString("... (%1 characters)").arg(text.size());
    return out;
}

QString describe(const Action& action)
{
    const QString field = QString::fromLatin1(kInputNames[action.input]);
    switch (action.kind) {
    case Kind::Type: return "select all in " + field + ", type " + quoted(action.text);
    case Kind::Paste: return "select all in " + field + ", paste " + quoted(action.text);
    case Kind::Backspace: return "backspace at the end of " + field;
    case Kind::Clear: return "select all in " + field + ", Delete";
    case Kind::Command: return QString::fromUtf8("press \"Расчет\"");
    }
    return {};
}

class Generator {
public:
    Generator(std::uint64_t seed, QString separator) : random_(seed), separator_(std::move(separator)) {}

    Action next()
    {
        const int roll = below(100);
        Action action;
        action.input = pickInput();
        if (roll < 40) {
            action.kind = Kind::Type;
            action.text = typable(action.input);
        } else if (roll < 55) {
            action.kind = Kind::Paste;
            action.text = pastable(action.input);
        } else if (roll < 65) {
            action.kind = Kind::Backspace;
        } else if (roll < 68) {
            action.kind = Kind::Clear;
        } else {
            action.kind = Kind::Command;
        }
        return action;
    }

private:
    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
    bool chance(int percent) { return below(100) < percent; }

    Input pickInput()
    {
        const int roll = below(10);
        return roll < 2 ? Mains : roll < 6 ? Volts : Milliamps;
    }

    QString anySeparator()
    {
        switch (below(4)) {
        case 0: return ".";
        case 1: return ",";
        default: return separator_;
        }
    }

    // A text close to what a user types for a number, often in or near the admissible ranges.
    QString numberLike(Input input)
    {
        static const char* const edges[] = {"3",   "130", "100", "1000", "99",  "1001", "2.9", "2,9", "130.0",
                                            "0",   "-0",  ".5",  "5.",   "150", "350",  "550", "750", "900",
                                            "149", "349", "549", "749",  "899", "220",  "3.",  "+3"};
        if (chance(20))
            return QString::fromLatin1(edges[below(static_cast<int>(std::size(edges)))])
                .replace(u'.', chance(70) ? separator_ : anySeparator());
        QString text;
        if (chance(5))
            text += chance(50) ? "-" : "+";
        // Mostly within the field's range, so that many commands calculate.
        const int admissible[][2] = {{1, 400}, {3, 131}, {100, 1001}};
        const int ranges[] = {10, 150, 1200, 100000};
        text += QString::number(chance(70) ? admissible[input][0]
                                        + below(admissible[input][1] - admissible[input][0])
                                           : below(ranges[below(4)]));
        if (chance(35)) {
            text += chance(80) ? separator_ : anySeparator();
            const int digits = below(4);
            for (int i = 0; i < digits; ++i)
                text += QChar(u'0' + below(10));
        }
        if (chance(5))
            text = (chance(50) ? " " : "") + text + (chance(50) ? " " : "");
        return text;
    }

    QChar anyCharacter(bool typed)
    {
        static const QString digits = "0123456789";
        static const QString marks = ".,+- ";
        static const QString letters = QString::fromUtf8("aeEinfxX");
        static const QString cyrillic = QString::fromUtf8("абВгеёЖюя");
        switch (below(10)) {
        case 0:
        case 1:
        case 2:
        case 3: return digits[below(10)];
        case 4:
        case 5: return marks[below(static_cast<int>(marks.size()))];
        case 6: return separator_[0];
        case 7: return letters[below(static_cast<int>(letters.size()))];
        case 8: return cyrillic[below(static_cast<int>(cyrillic.size()))];
        default: return typed ? QChar(u' ') : (chance(50) ? QChar(u'\t') : QChar(u'\n'));
        }
    }

    QString randomCharacters(int length, bool typed)
    {
        QString text;
        for (int i = 0; i < length; ++i)
            text += anyCharacter(typed);
        return text;
    }

    QString typable(Input input)
    {
        return chance(75) ? numberLike(input) : randomCharacters(1 + below(6), true);
    }

    QString copiedBlank() { return kCopiedBlanks[below(static_cast<int>(std::size(kCopiedBlanks)))]; }

    QString pastable(Input input)
    {
        if (chance(20)) { // a long paste
            const int length = 100 + below(input == Mains ? 3000 : 400);
            switch (below(4)) {
            case 0: return "1" + QString(length, u'0');                    // beyond the double range
            case 1: return "0" + separator_ + QString(length, u'0') + "1"; // below it
            case 2: {
                QString digits;
                for (int i = 0; i < length; ++i)
                    digits += QChar(u'0' + below(10));
                return digits;
            }
            default: return randomCharacters(length, false);
            }
        }
        if (chance(60)) {
            QString text = numberLike(input);
            if (chance(25))
                text = copiedBlank() + text + copiedBlank();
            else if (chance(5)) // a blank inside refuses the number
                text.insert(below(static_cast<int>(text.size()) + 1), copiedBlank());
            return text;
        }
        return randomCharacters(1 + below(10), false);
    }

    std::mt19937_64 random_;
    QString separator_;
};

// ---------------------------------------------------------------------------------------------
// The real form, driven as a user drives it, and its comparison with the model.

class Session {
public:
    Session() : model_(testing::TypedSeparator(), testing::ShownSeparator()) { shown_ = driver_.show(); }

    bool shown() const { return shown_; }
    int calculations() const { return model_.calculations; }

    QLineEdit* edit(const char* name) const { return driver_.field(QLatin1String(name)); }

    void perform(const Action& action)
    {
        act(action);
        expect(action);
    }

    // The action on the real form, as a user does it.
    void act(const Action& action)
    {
        const QString name = QLatin1String(kInputNames[action.input]);
        QLineEdit* input = driver_.field(name);
        switch (action.kind) {
        case Kind::Type: driver_.typeOver(name, action.text); break;
        case Kind::Paste: driver_.paste(name, action.text); break;
        case Kind::Backspace:
            input->setFocus();
            QTest::keyClick(input, Qt::Key_End);
            QTest::keyClick(input, Qt::Key_Backspace);
            break;
        case Kind::Clear: driver_.typeOver(name, QString()); break;
        case Kind::Command: driver_.press("Command2"); break;
        }
    }

    // The same action on the model: the texts it leaves, each change in turn, and the command.
    void expect(const Action& action)
    {
        switch (action.kind) {
        case Kind::Type: // the first key replaces the selected text, the next ones add to it
            model_.changed(action.input, QString());
            for (const QChar c : action.text)
                model_.changed(action.input, model_.inserted(action.input, QString(c)));
            break;
        case Kind::Paste: // cut to the field's maximum length
            model_.changed(action.input, QString());
            model_.changed(action.input, model_.inserted(action.input, action.text));
            break;
        case Kind::Backspace:
            if (!model_.inputs[action.input].isEmpty())
                model_.changed(action.input, model_.inputs[action.input].chopped(1));
            break;
        case Kind::Clear: model_.changed(action.input, QString()); break;
        case Kind::Command: model_.command(); break;
        }
    }

    // What differs between the form and the model; empty when they agree.
    QString difference() const
    {
        QString out;
        const auto mismatch = [&out](const QString& what, const QString& form, const QString& model) {
            out += QString("  %1: form %2, model %3\n").arg(what, quoted(form), quoted(model));
        };
        for (int i = 0; i < 3; ++i) {
            const QString text = edit(kInputNames[i])->text();
            if (text != model_.inputs[i])
                mismatch(kInputNames[i], text, model_.inputs[i]);
        }
        for (int i = 0; i < kResults; ++i) {
            const QString text = driver_.field(testing::kResultFields[i])->text();
            if (text != model_.results[i])
                mismatch(testing::kResultFields[i], text, model_.results[i]);
        }
        const calc::FormValues& values = driver_.form.values();
        const auto number = [](double v) { return QString::number(v, 'g', 17); };
        if (!std::holds_alternative<double>(values.I_Nagr))
            out += "  I_Nagr holds no double\n";
        else if (std::get<double>(values.I_Nagr) != model_.iNagr)
            mismatch("I_Nagr", number(std::get<double>(values.I_Nagr)), number(model_.iNagr));
        std::optional<Coefficient> k;
        if (std::holds_alternative<std::int16_t>(values.K_Nagr))
            k = Coefficient{true, static_cast<double>(std::get<std::int16_t>(values.K_Nagr))};
        else if (std::holds_alternative<double>(values.K_Nagr))
            k = Coefficient{false, std::get<double>(values.K_Nagr)};
        const auto coefficient = [&](const Coefficient& c) {
            return (c.whole ? "whole " : "double ") + number(c.value);
        };
        if (!k)
            out += "  K_Nagr holds neither a whole number nor a double\n";
        else if (!(*k == model_.kNagr))
            mismatch("K_Nagr", coefficient(*k), coefficient(model_.kNagr));
        return out;
    }

private:
    testing::FormDriver driver_;
    Model model_;
    bool shown_ = false;
};

struct Outcome {
    int failedAt = -1; // the index of the first action after which form and model differ
    QString difference;
    int calculations = 0;
};

// Plays the actions on a new form, comparing after each, up to the first difference.
Outcome play(const std::vector<Action>& actions)
{
    Session session;
    if (!session.shown())
        return {0, "  the window was not shown\n"};
    if (QString difference = session.difference(); !difference.isEmpty())
        return {0, "  at start:\n" + difference};
    for (std::size_t i = 0; i < actions.size(); ++i) {
        session.perform(actions[i]);
        if (QString difference = session.difference(); !difference.isEmpty())
            return {static_cast<int>(i), difference, session.calculations()};
    }
    return {-1, {}, session.calculations()};
}

// The shortest failing list that dropping chunks of actions finds, from a failing list.
std::vector<Action> shrink(std::vector<Action> actions, const QElapsedTimer& clock)
{
    for (std::size_t chunk = actions.size() / 2; chunk >= 1 && clock.elapsed() < 120'000;) {
        bool dropped = false;
        for (std::size_t at = 0; at < actions.size() && clock.elapsed() < 120'000;) {
            std::vector<Action> fewer(actions.begin(), actions.begin() + static_cast<std::ptrdiff_t>(at));
            fewer.insert(fewer.end(),
                         actions.begin() + static_cast<std::ptrdiff_t>(std::min(at + chunk, actions.size())),
                         actions.end());
            const Outcome outcome = play(fewer);
            if (outcome.failedAt >= 0) {
                fewer.resize(static_cast<std::size_t>(outcome.failedAt) + 1);
                actions = std::move(fewer);
                dropped = true;
            } else {
                at += chunk;
            }
        }
        if (!dropped)
            chunk /= 2;
        else
            chunk = std::min(chunk, std::max<std::size_t>(1, actions.size() / 2));
    }
    return actions;
}

std::uint64_t environmentNumber(const char* name, std::uint64_t otherwise)
{
    bool ok = false;
    const qulonglong value = qEnvironmentVariable(name).toULongLong(&ok);
    return ok ? value : otherwise;
}

} // namespace

class TestModel : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void modelFollowsTheRules();
    void randomActions();
    void millionCharacterPaste();
};

void TestModel::initTestCase() { QCOMPARE(QLocale::system().decimalPoint(), testing::TypedSeparator()); }

// The model's own pieces, against the rules' examples.
void TestModel::modelFollowsTheRules()
{
    const auto read = [](const QString& text, const QString& separator) {
        return numberIn(text, separator).value_or(-12345);
    };
    QCOMPARE(read(" \t-1,5 ", ","), -1.5);
    QCOMPARE(read("12.5", ","), 12.5);
    QCOMPARE(read("0.1", "."), 0.1);
    QCOMPARE(read("12,5", "."), 12.5);
    QCOMPARE(read("1,000.5", "."), -12345.0);
    QCOMPARE(read("\u2066\u00AD7\uFE0F\u2069", "."), 7.0);
    QCOMPARE(read("1" + QString(400, u'0'), "."), -12345.0);
    QCOMPARE(read("+-5", "."), -12345.0);
    QCOMPARE(read(".", "."), -12345.0);
    QCOMPARE(read("1e5", "."), -12345.0);
    QCOMPARE(read("\u00A024\r\n", "."), 24.0);
    QCOMPARE(read("\u200E1\u066B5\uFEFF", "\u066B"), 1.5);
    QCOMPARE(read("1\u202F000", ","), -12345.0);
    Model model("\u066B", ".");
    model.changed(Volts, "24\u066B0");
    model.changed(Milliamps, "500");
    model.command();
    COMPARE_RESULTS(
        QStringList(model.results.begin(), model.results.end()),
        (QStringList{"28.80", "0.75", "21.6", "27.0", "0.12", "6.8", "1628", "234", "0.22", "0.55", "13.5"}));
}

void TestModel::randomActions()
{
    // A fixed seed keeps every run of the suite alike; MORAVEL_MODEL_SEED explores others.
    const std::uint64_t seed = environmentNumber("MORAVEL_MODEL_SEED", 20261222);
    const std::size_t count = environmentNumber("MORAVEL_MODEL_ACTIONS", 4000);
    const QString separator = testing::TypedSeparator();
    qInfo("seed %llu, %zu actions, decimal separator \"%s\" (MORAVEL_MODEL_SEED=%llu replays it)",
          static_cast<unsigned long long>(seed), count, qPrintable(separator),
          static_cast<unsigned long long>(seed));

    Generator generator(seed, separator);
    std::vector<Action> actions;
    actions.reserve(count);
    int commands = 0;
    for (std::size_t i = 0; i < count; ++i) {
        actions.push_back(generator.next());
        commands += actions.back().kind == Kind::Command;
    }
    QElapsedTimer clock;
    clock.start();
    const Outcome outcome = play(actions);
    qInfo("%zu actions (%d commands, %d of them calculating) in %lld ms", count, commands,
          outcome.calculations, static_cast<long long>(clock.elapsed()));
    if (outcome.failedAt < 0)
        return;

    actions.resize(static_cast<std::size_t>(outcome.failedAt) + 1);
    QElapsedTimer shrinking;
    shrinking.start();
    const std::vector<Action> shortest = shrink(actions, shrinking);
    const Outcome last = play(shortest);
    QString report =
        QString("seed %1 (MORAVEL_MODEL_SEED=%1 LC_ALL=%2): form and model differ after action %3 of %4.\n"
                "Shortest failing list found (%5 actions):\n")
            .arg(seed)
            .arg(qEnvironmentVariable("LC_ALL"))
            .arg(outcome.failedAt + 1)
            .arg(count)
            .arg(shortest.size());
    for (std::size_t i = 0; i < shortest.size(); ++i)
        report += QString("  %1. %2\n").arg(i + 1).arg(describe(shortest[i]));
    report += "After the last one:\n" + last.difference;
    QFAIL(qPrintable(report));
}

// A million characters pasted into the mains field, then "Расчет": it finishes, and the
// program goes on with the next calculation.
void TestModel::millionCharacterPaste()
{
    Session session;
    QVERIFY(session.shown());
    const QString separator = testing::ShownSeparator();
    QString digits(1'000'000, u'0');
    digits[0] = u'1';
    const std::vector<Action> actions = {
        {Kind::Type, Volts, "24"},
        {Kind::Type, Milliamps, "500"},
        {Kind::Command, Mains, {}},
        {Kind::Paste, Mains, digits}, // beyond the double range: no mains voltage
        {Kind::Command, Mains, {}},
        {Kind::Paste, Mains, QString(999'999, u'0') + "5"}, // 5 V, after 999,999 zeros
        {Kind::Command, Mains, {}},
        {Kind::Paste, Volts, digits}, // kept to four characters
        {Kind::Paste, Milliamps, QString(1'000'000, QChar(u'ж'))},
        {Kind::Command, Mains, {}},
        {Kind::Type, Mains, "230"},
        {Kind::Type, Volts, "24"},
        {Kind::Type, Milliamps, "500"},
        {Kind::Command, Mains, {}},
    };
    for (const Action& action : actions) {
        QElapsedTimer clock;
        clock.start();
        session.act(action);
        const qint64 formTime = clock.elapsed();
        session.expect(action);
        const QString difference = session.difference();
        if (action.text.size() >= 1'000'000 || action.kind == Kind::Command)
            qInfo("%s: the form took %lld ms", qPrintable(describe(action)),
                  static_cast<long long>(formTime));
        QVERIFY2(difference.isEmpty(), qPrintable(describe(action) + ":\n" + difference));
    }
    QCOMPARE(session.edit("I_i_Disp")->text(), "0" + separator + "12");
    QCOMPARE(session.edit("W_i_Disp")->text(), "1702");
}

QTEST_MAIN(TestModel)
#include "tst_model.moc"
