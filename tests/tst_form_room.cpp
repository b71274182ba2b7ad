// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Moravel developers

// The form's room without a window: its table, its reactions on a fake set of fields, its input
// rule. Plain C++, so that it runs wherever the room builds (natively and under node).
#include "form/behaviour.h"
#include "form/character_limit.h"
#include "form/field_names.h"
#include "form/layout.h"
#include "form/separators.h"
#include "tests/plain_check.h"

#include <cstdint>
#include <cstdio>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using plain::Check;

// Names the alternative held as well as its value, so a whole 1 and a double 1 read differently in
// a failure and in the lists built from these texts.
std::string describe(const calc::Value& value)
{
    std::ostringstream out;
    // Seventeen significant digits tell any two distinct doubles apart. allValues compares these
    // texts instead of the values, so a coarser precision could hide a small change.
    out.precision(17);
    if (std::holds_alternative<std::int16_t>(value))
        out << "whole " << std::get<std::int16_t>(value);
    else if (std::holds_alternative<double>(value))
        out << "double " << std::get<double>(value);
    else if (std::holds_alternative<std::string>(value))
        out << "text \"" << std::get<std::string>(value) << '"';
    else
        out << "nothing";
    return out.str();
}

void checkValue(const calc::Value& actual, const calc::Value& expected, const std::string& what)
{
    // Variant equality compares the alternative before the value: a whole 1 does not equal a
    // double 1.0, nor the number 220 the text "220".
    Check(actual == expected, what + ": " + describe(actual) + ", expected " + describe(expected));
}

// Each position where two lists of texts differ: its name where `names` gives one, else its
// index, with both texts quoted; "none" past a list's end.
std::string differences(const std::vector<std::string>& actual, const std::vector<std::string>& expected,
                        const std::vector<std::string>& names)
{
    const auto at = [](const std::vector<std::string>& items, std::size_t i) {
        return i < items.size() ? '"' + items[i] + '"' : std::string("none");
    };
    std::string text;
    for (std::size_t i = 0; i < std::max(actual.size(), expected.size()); ++i) {
        if (at(actual, i) == at(expected, i))
            continue;
        const std::string place = i < names.size() ? names[i] : "#" + std::to_string(i);
        text += (text.empty() ? "" : "; ") + place + " " + at(actual, i) + ", expected " + at(expected, i);
    }
    return text;
}

void checkList(const std::vector<std::string>& actual, const std::vector<std::string>& expected,
               const std::string& what, const std::vector<std::string>& names = {})
{
    Check(actual == expected, what + ": " + differences(actual, expected, names));
}

// Every form-level value, so that "nothing changed" covers them all.
std::vector<std::string> allValues(const calc::FormValues& v)
{
    std::vector<std::string> described;
    for (const calc::Value* value : {&v.I_Nagr, &v.U_Nagr, &v.U_ii, &v.K_Nagr, &v.I_ii, &v.P_ii, &v.P_Trans,
                                     &v.I_i, &v.U_i, &v.W_i, &v.W_ii, &v.S_Serd, &v.S_Wind, &v.D_i})
        described.push_back(describe(*value));
    return described;
}

// The window's text fields as the table creates them. A setting is logged and, as the toolkit does,
// runs the field's change reaction at once.
class FakeTexts final : public form::Texts {
public:
    // The captions serve as starting texts, as with the mains' "220". The set of names is fixed
    // here; later reads and writes of another name are reported as failures.
    FakeTexts()
    {
        for (const form::ControlRecord& record : form::Layout()) {
            if (record.kind == form::Kind::TextField)
                texts_[record.name] = record.caption;
        }
    }

    std::string Text(std::string_view name) const override
    {
        const auto found = texts_.find(name);
        Check(found != texts_.end(), "read a text field that does not exist: " + std::string(name));
        return found == texts_.end() ? std::string() : found->second;
    }

    void SetText(std::string_view name, std::string_view text) override
    {
        const auto found = texts_.find(name);
        Check(found != texts_.end(), "wrote a text field that does not exist: " + std::string(name));
        if (found == texts_.end())
            return;
        // The text is stored before the reaction runs, so that a reaction reading the field back
        // gets the new text. The reaction may itself set fields, which then follow this one in the
        // log.
        found->second = text;
        written.emplace_back(name);
        // Null until LoadedForm links the two; a setting before that is stored and logged without
        // a reaction.
        if (behaviour)
            behaviour->Change(name);
    }

    // What the user types or pastes: the new text, then the field's reaction.
    void edit(const std::string& name, const std::string& text)
    {
        // Not logged in written, which therefore holds only what the behaviour sets. A name
        // missing from the table throws here, and behaviour must already be linked.
        texts_.at(name) = text;
        behaviour->Change(name);
    }

    // Not owned; it points at the LoadedForm's own behaviour.
    form::Behaviour* behaviour = nullptr;
    // Names in the order of setting, repeats included. Tests clear it just before the step whose
    // writes they want to see.
    std::vector<std::string> written;

private:
    // The transparent comparison lets find take a string_view without building a string first.
    std::map<std::string, std::string, std::less<>> texts_;
};

// A separator as a locale reads and writes it; ar_SA's results are written with the point.
struct Locale {
    const char* name;
    calc::DecimalSeparators separators;
};
// The rows of currentChanges and some single forms pick a locale by its index here, so the order
// matters: 0 point, 1 comma, 2 two-byte.
const Locale kLocales[] = {{"point", {".", "."}}, {"comma", {",", ","}}, {"two-byte", {"٫", "."}}};

std::string withSeparator(std::string text, std::string_view separator)
{
    // The search resumes behind the inserted separator. Without that step, replacing a point by a
    // point would find the same place for ever.
    for (std::size_t at = text.find('.'); at != std::string::npos; at = text.find('.', at + separator.size()))
        text.replace(at, 1, separator);
    return text;
}

// The form as loaded, on fake fields.
struct LoadedForm {
    explicit LoadedForm(const calc::DecimalSeparators& separators) : behaviour(texts, separators)
    {
        // Linked before Form_Load, so that the texts it sets run their reactions as they would in
        // the window. The pointer leads into this very object, so a copy would still refer to the
        // old one.
        texts.behaviour = &behaviour;
        behaviour.Form_Load();
    }

    std::vector<std::string> results() const
    {
        std::vector<std::string> shown;
        for (calc::Field field : form::kResultFields)
            shown.push_back(texts.Text(form::FieldName(field)));
        return shown;
    }

    // Declared before behaviour, because members are built in this order and behaviour's
    // constructor is given texts.
    FakeTexts texts;
    form::Behaviour behaviour;
};

std::vector<std::string> resultNames()
{
    std::vector<std::string> names;
    for (calc::Field field : form::kResultFields)
        names.emplace_back(form::FieldName(field));
    return names;
}

// The results compared field by field, a failure naming each field that differs.
void checkResults(const LoadedForm& form, const std::vector<std::string>& expected, const std::string& what)
{
    checkList(form.results(), expected, what, resultNames());
}

// What a refused command and the start leave in every result field.
const std::vector<std::string> kEmptyResults(form::kResultFields.size());

// ---------------------------------------------------------------------------------------------

// The names, parents, buddies and tab indices that the window and the page are built on.
void tableHoldsTogether()
{
    std::map<std::string, const form::ControlRecord*> seen;
    std::set<int> tabIndices;
    for (const form::ControlRecord& record : form::Layout()) {
        const std::string name = record.name;
        Check(!seen.count(name), "a second control named " + name);
        const bool parentMade = record.parent == std::string(form::kFormName)
            || (seen.count(record.parent) && seen[record.parent]->kind == form::Kind::Frame);
        Check(parentMade, name + " stands in " + record.parent + ", not a frame made before it");
        if (record.kind != form::Kind::Image)
            Check(tabIndices.insert(record.tabIndex).second, name + " shares its tab index");
        seen[name] = &record;
    }
    // Every control but the picture in the Tab order, its indices running from 0 without a gap.
    const auto ordered = static_cast<int>(tabIndices.size());
    Check(!tabIndices.empty() && *tabIndices.begin() == 0 && *tabIndices.rbegin() == ordered - 1,
          "tab indices 0 to " + std::to_string(ordered - 1) + ", each once");
    for (const auto& [name, record] : seen) {
        if (record->buddy)
            Check(seen.count(record->buddy) && seen[record->buddy]->kind == form::Kind::TextField,
                  name + " captions no text field");
    }
    std::vector<std::string> fields{std::string(form::kMainsField), std::string(form::kInformationField)};
    for (std::size_t i = 0; i < calc::kFieldCount; ++i)
        fields.emplace_back(form::FieldName(static_cast<calc::Field>(i)));
    for (const std::string& name : fields)
        Check(seen.count(name) && seen[name]->kind == form::Kind::TextField,
              name + " is no text field of the table");
    for (const std::string& name : resultNames())
        Check(seen.count(name) && seen[name]->readOnly, name + " is no read-only field");
}

void startValues()
{
    for (const Locale& locale : kLocales) {
        const std::string row = std::string("start under ") + locale.name;
        LoadedForm form(locale.separators);
        checkList(form.texts.written, {"U_Nagr_Disp1", "I_Nagr_Disp1", "Inform_Txt"}, row + ", written");
        Check(form.texts.Text("U_i_Disp") == "220" && form.texts.Text("U_Nagr_Disp1") == "1"
                  && form.texts.Text("I_Nagr_Disp1") == "100"
                  && form.texts.Text("Inform_Txt") == form::kInformation,
              row + ", the inputs' and the information's texts");
        checkResults(form, kEmptyResults, row + ", results");
        calc::FormValues expected;
        expected.U_i = std::int16_t{220};
        expected.I_Nagr = 0.1;
        expected.K_Nagr = 0.8;
        checkList(allValues(form.behaviour.values()), allValues(expected), row + ", values");
    }
}

// The current's texts one after another, each followed by its reaction: I_Nagr after the last,
// K_Nagr after each.
void currentChanges()
{
    // coefficients runs parallel to texts and needs one entry for each text, since both are read
    // with the same index.
    struct Row {
        const char* name;
        std::size_t locale;
        std::vector<std::string> texts;
        calc::Value current;
        std::vector<calc::Value> coefficients;
    };
    const calc::Value one = std::int16_t{1};
    // The coefficient follows the current in steps: 100 gives 0.8, 200 and 300 give 1, 350.5 and
    // 500 give 1.2, 550.5 and 600 give 1.4. At 2000 the current still becomes 2.0 while the
    // coefficient stays at 1. A text that is no number leaves both as they were, so the last row
    // ends with the start's 0.1 and 0.8.
    const Row rows[] = {
        {"5, 50, 500", 0, {"5", "50", "500"}, 0.5, {0.8, 0.8, 1.2}},
        {"150 is the whole number 1", 1, {"150"}, 0.15, {one}},
        {"above 1 A keeps the coefficient", 0, {"200", "2000"}, 2.0, {one, one}},
        {"emptied keeps both", 0, {"600", ""}, 0.6, {1.4, 1.4}},
        {"deleted to nothing, then 300",
         0,
         {"10", "1", "", "3", "30", "300"},
         0.3,
         {0.8, 0.8, 0.8, 0.8, 0.8, one}},
        {"letters keep both", 1, {"600", "6a"}, 0.6, {1.4, 1.4}},
        {"the comma's fraction", 1, {"550,5"}, 0.5505, {1.4}},
        {"the two-byte separator's fraction", 2, {"350٫5"}, 0.3505, {1.2}},
        {"another locale's separator is no number", 0, {"350٫5"}, 0.1, {0.8}},
    };
    for (const Row& row : rows) {
        // A fresh form for each row, so the values kept by an unreadable text come from this row
        // or from the start.
        LoadedForm form(kLocales[row.locale].separators);
        std::vector<std::string> seen, expected;
        for (std::size_t i = 0; i < row.texts.size(); ++i) {
            form.texts.edit("I_Nagr_Disp1", row.texts[i]);
            seen.push_back(describe(form.behaviour.values().K_Nagr));
            expected.push_back(describe(row.coefficients[i]));
        }
        checkList(seen, expected, std::string(row.name) + ", K_Nagr");
        checkValue(form.behaviour.values().I_Nagr, row.current, std::string(row.name) + ", I_Nagr");
    }
}

// An edit writes no field: the mains keeps its text as typed, the load voltage changes nothing,
// and a field without a reaction has none.
void editsWriteNoField()
{
    LoadedForm form(kLocales[1].separators);
    form.texts.edit("U_Nagr_Disp1", "24");
    form.texts.edit("I_Nagr_Disp1", "500");
    form.behaviour.Command2_Click();
    const std::vector<std::string> results = form.results();
    form.texts.written.clear();

    for (const char* mains : {"230", "", "abc", "220"}) {
        form.texts.edit("U_i_Disp", mains);
        checkValue(form.behaviour.values().U_i, std::string(mains), std::string("mains \"") + mains + "\"");
    }
    const std::vector<std::string> before = allValues(form.behaviour.values());
    form.texts.edit("U_Nagr_Disp1", "131");
    for (const char* name : {"P_Trans_Disp", "Inform_Txt", "Command2", "Label8"})
        form.behaviour.Change(name);
    checkList(allValues(form.behaviour.values()), before,
              "the load voltage and the fields without a reaction");
    checkList(form.texts.written, {}, "fields written by edits");
    checkResults(form, results, "results after edits");
}

void admittedCommand()
{
    struct Row {
        const char* name;
        const char* mains; // nullptr: as at start
        const char* volts;
        const char* milliamps;
        std::vector<std::string> expected;
    };
    const Row rows[] = {
        {"24 V 500 mA",
         nullptr,
         "24",
         "500",
         {"28.80", "0.75", "21.6", "27.0", "0.12", "6.8", "1628", "234", "0.22", "0.55", "13.5"}},
        {"48.5 V 300 mA at 230 V",
         "230",
         "48.5",
         "300",
         {"48.50", "0.45", "21.8", "27.3", "0.12", "6.8", "1694", "393", "0.22", "0.42", "13.6"}},
        {"smallest load",
         nullptr,
         "3",
         "100",
         {"2.40", "0.15", "0.4", "0.5", "0.00", "0.9", "12614", "151", "0.03", "0.24", "0.2"}},
        {"largest load",
         nullptr,
         "130",
         "1000",
         {"221.00", "1.50", "331.5", "414.4", "1.88", "26.5", "416", "459", "0.87", "0.77", "207.2"}},
        {"12 V at the start's current",
         nullptr,
         "12",
         nullptr,
         {"9.60", "0.15", "1.4", "1.8", "0.01", "1.7", "6307", "303", "0.06", "0.24", "0.9"}},
    };
    for (const Locale& locale : kLocales) {
        for (const Row& row : rows) {
            const std::string name = std::string(row.name) + " under " + locale.name;
            LoadedForm form(locale.separators);
            if (row.mains)
                form.texts.edit("U_i_Disp", row.mains);
            form.texts.edit("U_Nagr_Disp1", withSeparator(row.volts, locale.separators.read));
            if (row.milliamps)
                form.texts.edit("I_Nagr_Disp1", row.milliamps);
            form.texts.written.clear();
            form.behaviour.Command2_Click();
            std::vector<std::string> expected;
            for (const std::string& text : row.expected)
                expected.push_back(withSeparator(text, locale.separators.written));
            checkResults(form, expected, name + ", results");
            checkList(form.texts.written, resultNames(), name + ", written");
            checkValue(form.behaviour.values().U_Nagr, withSeparator(row.volts, locale.separators.read),
                       name + ", U_Nagr");
        }
    }
}

// A refused command empties every result, in the table's order, and keeps the values of the
// calculation before.
void refusedCommand()
{
    struct Row {
        const char* name;
        const char* volts;
        const char* milliamps;
    };
    const Row rows[] = {
        {"131 V", "131", "500"},     {"2.9 V", "2.9", "500"},    {"99 mA", "24", "99"},
        {"1001 mA", "24", "1001"},   {"2000 mA", "24", "2000"},  {"empty voltage", "", "500"},
        {"empty current", "24", ""}, {"lone minus", "-", "500"}, {"letters", "24", "abc"},
    };
    for (const Locale& locale : kLocales) {
        for (const Row& row : rows) {
            const std::string name = std::string(row.name) + " under " + locale.name;
            LoadedForm form(locale.separators);
            form.texts.edit("U_Nagr_Disp1", "24");
            form.texts.edit("I_Nagr_Disp1", "500");
            form.behaviour.Command2_Click();
            form.texts.edit("U_Nagr_Disp1", withSeparator(row.volts, locale.separators.read));
            form.texts.edit("I_Nagr_Disp1", row.milliamps);
            const std::vector<std::string> before = allValues(form.behaviour.values());
            form.texts.written.clear();
            form.behaviour.Command2_Click();
            checkResults(form, kEmptyResults, name + ", results");
            checkList(form.texts.written, resultNames(), name + ", emptied");
            checkList(allValues(form.behaviour.values()), before, name + ", values");
        }
    }
    // Right after the start the load voltage of 1 V lies below 3 V.
    LoadedForm form(kLocales[0].separators);
    form.texts.written.clear();
    form.behaviour.Command2_Click();
    checkList(form.texts.written, resultNames(), "at start, emptied");
    checkValue(form.behaviour.values().P_Trans, {}, "at start, no calculation");
}

// UTF-16 shown with its units, so that a half pair shows in a failure.
std::string units(const std::u16string& text)
{
    std::string shown;
    for (char16_t unit : text) {
        char hex[8];
        // U+1D7D2, for instance, shows as <D835><DFD2>. The six characters and the terminating
        // null fit the buffer of eight.
        std::snprintf(hex, sizeof hex, "<%04X>", static_cast<unsigned>(unit));
        shown += unit < 0x80 ? std::string(1, static_cast<char>(unit)) : std::string(hex);
    }
    return shown;
}

// The load fields' limit, however text arrives: the code points before the caret go, a pair whole.
void limitRule()
{
    struct Row {
        const char* name;
        std::u16string before; // "|" where the caret stands
        std::size_t characters;
        std::u16string after;
    };
    // Mathematical bold digits: beyond the 16-bit range, two UTF-16 units each.
    const std::u16string b4 = u"\U0001D7D2", b5 = u"\U0001D7D3";
    const Row rows[] = {
        {"within the limit", u"12" + b4 + u"|", 4, u"12" + b4 + u"|"},
        {"the fifth typed", u"12345|", 4, u"1234|"},
        {"a pair before the caret goes whole", u"1234" + b5 + u"|", 4, u"1234|"},
        {"two pairs over", u"12" + b4 + b5 + u"|", 2, u"12|"},
        {"a pair kept, the one after it cut", u"123" + b4 + b5 + u"|", 4, u"123" + b4 + u"|"},
        {"pasted inside: the last pasted go", u"1" + b4 + b5 + u"6|2", 4, u"1" + b4 + b5 + u"|2"},
        {"caret at the start: the end goes", u"|1234" + b5, 4, u"|1234"},
        {"more cut than stands before the caret", u"9|1234", 3, u"|123"},
        {"a lone surrogate counts as one", u"12" + b4.substr(0, 1) + u"34|", 4,
         u"12" + b4.substr(0, 1) + u"3|"},
        // The ends of the surrogates' ranges: U+10FFFD is DBFF DFFD, U+1D400 is D835 DC00.
        {"the last high surrogate pairs", u"12\U0010FFFD3|", 3, u"12\U0010FFFD|"},
        {"the first low surrogate pairs", u"12\U0001D4003|", 3, u"12\U0001D400|"},
        {"a lone low surrogate goes alone", u"12\xDC01|", 2, u"12|"},
        {"no limit of characters left", u"1" + b4 + u"|", 0, u"|"},
        {"empty", u"|", 4, u"|"},
    };
    for (const Row& row : rows) {
        std::u16string text = row.before;
        std::size_t caret = text.find(u'|');
        text.erase(caret, 1);
        form::CutToLimit(text, caret, row.characters);
        // A character, not a string: GCC 12 at -O3 warns of overlapping copies for the string.
        text.insert(caret, 1, u'|');
        Check(text == row.after,
              std::string(row.name) + ": " + units(text) + ", expected " + units(row.after));
    }
    // A caret past the end counts from the end.
    std::u16string text = u"12345";
    std::size_t caret = 9;
    form::CutToLimit(text, caret, 4);
    Check(text == u"1234" && caret == 4,
          "caret past the end: " + units(text) + " at " + std::to_string(caret));
}

// The separators a language's own separator and digit zero give, on the desktop and on the page.
void separatorRule()
{
    struct Row {
        const char* name;
        const char* decimal;
        const char* zero;
        const char* read;
        const char* written;
    };
    const Row rows[] = {
        {"Russian", ",", "0", ",", ","},
        {"English", ".", "0", ".", "."},
        {"Algerian Arabic writes 0-9", ",", "0", ",", ","},
        // Results "28\u066B80" would mix two scripts: 0-9 with the point.
        {"Egyptian Arabic", "\u066B", "\u0660", "\u066B", "."},
        {"Persian", "\u066B", "\u06F0", "\u066B", "."},
        {"Bengali", ".", "\u09E6", ".", "."},
        {"its own digits and the comma", ",", "\u0966", ",", "."},
    };
    for (const Row& row : rows) {
        const form::Separators separators = form::SeparatorsFor(row.decimal, row.zero);
        Check(separators.read == row.read && separators.written == row.written,
              std::string(row.name) + ": read \"" + separators.read + "\", written \"" + separators.written
                  + "\", expected \"" + row.read + "\", \"" + row.written + "\"");
    }
}

} // namespace

int main()
{
    tableHoldsTogether();
    startValues();
    currentChanges();
    editsWriteNoField();
    admittedCommand();
    refusedCommand();
    limitRule();
    separatorRule();
    return plain::Verdict();
}
