// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Moravel developers

// Writes the page from its template, with the form's markup and the desktop's places made from
// the form's own table, so that the page carries the window's captions, order and limits.
// Usage: make_page TEMPLATE.html OUTPUT.html; the template's @FORM@, @COLOURS@,
// @PLACES@ and @CAPTION@ are filled.
#include "form/layout.h"
#include "web/page_texts.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

using form::ControlRecord;
using form::Kind;

std::string Escaped(std::string_view text)
{
    std::string out;
    for (const char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

std::string Attribute(std::string_view name, std::string_view value)
{
    std::string out(" ");
    out.append(name).append("=\"").append(Escaped(value)).append("\"");
    return out;
}

const ControlRecord* Find(std::string_view name)
{
    for (const ControlRecord& record : form::Layout()) {
        if (name == record.name)
            return &record;
    }
    return nullptr;
}

const ControlRecord* LabelOf(const ControlRecord& field)
{
    for (const ControlRecord& record : form::Layout()) {
        if (record.buddy && field.name == std::string_view(record.buddy))
            return &record;
    }
    return nullptr;
}

// The desktop's Tab walks the tab stops by tab index: the page's tabindex keeps that order (one
// up, since 0 would put a stop after the positive ones); a field that only a click focuses gets -1.
std::string TabIndex(const ControlRecord& record)
{
    if (record.tabStop)
        return Attribute("tabindex", std::to_string(record.tabIndex + 1));
    return record.kind == Kind::TextField ? Attribute("tabindex", "-1") : "";
}

// A field's text once Form_Load has run: the page shows it before the module has come.
std::string StartText(const ControlRecord& record)
{
    static const web::Program program(".", ".");
    return program.texts.Text(record.name);
}

// The focus starts in the first tab stop, as on the desktop: the page puts it there before its script
// or the module has come.
bool StartsFocused(const ControlRecord& record)
{
    const ControlRecord* first = nullptr;
    for (const ControlRecord& stop : form::Layout()) {
        if (stop.tabStop && (!first || stop.tabIndex < first->tabIndex))
            first = &stop;
    }
    return first == &record;
}

std::string Field(const ControlRecord& record)
{
    std::string common = Attribute("id", record.name) + TabIndex(record);
    if (StartsFocused(record))
        common += " autofocus";
    if (!record.shown)
        common += " hidden";
    if (record.accessibleName)
        common += Attribute("aria-label", record.accessibleName);
    if (record.multiLine)
        return "<textarea" + common + " readonly>" + Escaped(StartText(record)) + "</textarea>\n";
    std::string input = "<input type=\"text\"" + common + Attribute("value", StartText(record));
    if (record.readOnly) {
        input += " readonly";
    } else {
        // The form's fields hold numbers, written with either separator in any script's digits.
        input += " inputmode=\"decimal\" lang=\"ru\" autocomplete=\"off\" spellcheck=\"false\"";
    }
    // Counted in code points by the form's own rule, not by the browser's UTF-16 maxlength.
    if (record.maxLength > 0)
        input += Attribute("data-limit", std::to_string(record.maxLength));
    input += ">\n";
    const ControlRecord* label = LabelOf(record);
    if (!label)
        return input;
    std::string labelText = "<label" + Attribute("id", label->name) + Attribute("for", record.name)
        + (label->shown ? "" : " hidden") + ">" + Escaped(label->caption) + "</label>\n";
    // Each field and its caption make one row of the narrow layout.
    return "<div class=\"row\"" + std::string(record.shown ? "" : " hidden") + ">\n" + labelText + input
        + "</div>\n";
}

std::string Control(const ControlRecord& record);

// What a frame holds: its tab stops in tab order, then its fields from top to bottom, then the
// rest (the picture), as they read in one column.
std::string Children(const ControlRecord& parent)
{
    std::vector<const ControlRecord*> children;
    for (const ControlRecord& record : form::Layout()) {
        if (parent.name == std::string_view(record.parent) && record.kind != Kind::Label)
            children.push_back(&record);
    }
    const auto rank = [](const ControlRecord* record) {
        if (record->tabStop)
            return std::pair{0, record->tabIndex};
        return std::pair{record->kind == Kind::TextField ? 1 : 2, record->top};
    };
    std::stable_sort(children.begin(), children.end(),
                     [&](const auto* a, const auto* b) { return rank(a) < rank(b); });
    std::string out;
    for (const ControlRecord* child : children)
        out += Control(*child);
    return out;
}

std::string Control(const ControlRecord& record)
{
    switch (record.kind) {
    case Kind::TextField: return Field(record);
    case Kind::Button:
        return "<button type=\"button\"" + Attribute("id", record.name) + TabIndex(record) + ">"
            + Escaped(record.caption) + "</button>\n";
    case Kind::Frame: {
        std::string legend = *record.caption ? "<legend>" + Escaped(record.caption) + "</legend>\n" : "";
        return "<fieldset" + Attribute("id", record.name) + ">\n" + legend + Children(record)
            + "</fieldset>\n";
    }
    case Kind::Image: {
        std::string description;
        std::string describedBy;
        if (record.accessibleDescription) {
            const std::string id = std::string(record.name) + "_Description";
            describedBy = Attribute("aria-describedby", id);
            description = "<span" + Attribute("id", id) + " hidden>" + Escaped(record.accessibleDescription)
                + "</span>\n";
        }
        return "<img" + Attribute("id", record.name) + " src=\"core.png\" width=\"210\" height=\"160\""
            + Attribute("alt", record.accessibleName ? record.accessibleName : "") + describedBy + ">\n"
            + description;
    }
    case Kind::Label: break; // written with its field
    }
    return "";
}

// The window's own controls as they read in one column: the inputs, the command that fills the
// results, the results, the command that ends, and the information last.
constexpr std::string_view kReadingOrder[] = {"Frame1", "Command2", "Frame2", "Command1", "Inform_Txt"};

std::string Markup()
{
    std::string out = "<div" + Attribute("id", form::kFormName) + " class=\"form\">\n";
    for (const std::string_view name : kReadingOrder)
        out += Control(*Find(name));
    return out + "</div>\n";
}

// Each shown control at its desktop place, in CSS pixels within its parent.
std::string Places()
{
    std::string out;
    const auto place = [&](std::string_view name, int left, int top, int width, int height) {
        out.append("#").append(name);
        out.append("{left:").append(std::to_string(form::Pixels(left)));
        out.append("px;top:").append(std::to_string(form::Pixels(top)));
        out.append("px;width:").append(std::to_string(form::Pixels(width)));
        out.append("px;height:").append(std::to_string(form::Pixels(height))).append("px}\n");
    };
    place(form::kFormName, 0, 0, form::kClientWidthTwips, form::kClientHeightTwips);
    for (const ControlRecord& record : form::Layout()) {
        if (record.shown)
            place(record.name, record.left, record.top, record.width, record.height);
    }
    return out;
}

std::string Hex(form::Colour colour)
{
    char text[8];
    std::snprintf(text, sizeof text, "#%06x", static_cast<unsigned>(colour & 0xFFFFFF));
    return text;
}

// The colours of the controls that have their own, in every layout: on a field's own ground the
// text is black or white, whichever reads, as on the desktop, unless it has a colour of its own.
std::string Colours()
{
    std::string out;
    for (const ControlRecord& record : form::Layout()) {
        if (!record.shown || (!record.backColor && !record.foreColor))
            continue;
        out.append("#").append(record.name).append("{");
        std::optional<form::Colour> text = record.foreColor;
        if (record.backColor) {
            const form::Colour back = *record.backColor;
            const int channels[] = {int(back >> 16 & 0xFF), int(back >> 8 & 0xFF), int(back & 0xFF)};
            const auto [low, high] = std::minmax_element(std::begin(channels), std::end(channels));
            if (!text)
                text = *low + *high < 255 ? 0xFFFFFF : 0x000000;
            out += "background-color:" + Hex(back) + ";";
        }
        out += "color:" + Hex(*text) + "}\n";
    }
    return out;
}

// Checks that the reading order names each of the window's own controls once.
bool ReadingOrderWhole()
{
    std::size_t own = 0;
    for (const ControlRecord& record : form::Layout()) {
        if (form::kFormName != std::string_view(record.parent) || record.kind == Kind::Label)
            continue;
        ++own;
        if (std::count(std::begin(kReadingOrder), std::end(kReadingOrder), record.name) != 1)
            return false;
    }
    return own == std::size(kReadingOrder);
}

// Fills every `slot` of the page; false when it has none.
bool Fill(std::string& page, std::string_view slot, const std::string& text)
{
    std::size_t at = page.find(slot);
    if (at == std::string::npos)
        return false;
    for (; at != std::string::npos; at = page.find(slot, at + text.size()))
        page.replace(at, slot.size(), text);
    return true;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_page TEMPLATE.html OUTPUT.html\n");
        return 2;
    }
    if (!ReadingOrderWhole()) {
        std::fprintf(stderr, "make_page: the reading order must name each of the window's controls once\n");
        return 1;
    }
    std::ifstream in(argv[1], std::ios::binary);
    std::stringstream read;
    read << in.rdbuf();
    std::string page = read.str();
    if (!in || !Fill(page, "@FORM@", Markup()) || !Fill(page, "@PLACES@", Places())
        || !Fill(page, "@COLOURS@", Colours()) || !Fill(page, "@CAPTION@", Escaped(form::kFormCaption))) {
        std::fprintf(stderr, "make_page: %s is no template with @FORM@, @COLOURS@, @PLACES@ and @CAPTION@\n",
                     argv[1]);
        return 1;
    }
    std::ofstream out(argv[2], std::ios::binary);
    out << page;
    if (!out.flush()) {
        std::fprintf(stderr, "make_page: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
