// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Moravel developers

// Writes the page from its template, with the form's markup and the desktop's places made from
// the form's own table, so that the page carries the window's captions, order and limits.
// Usage: make_page TEMPLATE.html SCRIPT.js OUTPUT.html; the template's @FORM@, @COLOURS@,
// @PLACES@ and @CAPTION@ are filled, @SCRIPT@ with the page's script, and @SCRIPT_HASHES@ and
// @STYLE_HASHES@ (in its Content-Security-Policy) with the hashes of its inline blocks.
#include "form/layout.h"
#include "web/page_texts.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <tuple>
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

// The page's Tab walks the tab stops in the document's order (checked to be the desktop's, see
// TabOrderKept); a field that only a click focuses gets -1.
std::string TabIndex(const ControlRecord& record)
{
    return !record.tabStop && record.kind == Kind::TextField ? Attribute("tabindex", "-1") : "";
}

// The tab stop where the desktop's focus starts: the lowest tab index.
const ControlRecord& StartField()
{
    const ControlRecord* start = nullptr;
    for (const ControlRecord& record : form::Layout()) {
        if (record.tabStop && (!start || record.tabIndex < start->tabIndex))
            start = &record;
    }
    return *start;
}

// A field's text once Form_Load has run: the page shows it before the module has come.
std::string StartText(const ControlRecord& record)
{
    static const web::Program program(".", ".");
    return program.texts.Text(record.name);
}

std::string Field(const ControlRecord& record)
{
    std::string common = Attribute("id", record.name) + TabIndex(record);
    // The focus starts there before the page's script or the module has come.
    if (&record == &StartField())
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

// What a frame holds as it reads in one column: its fields by their places on the desktop, top
// to bottom and left to right, then the rest (the picture).
std::vector<const ControlRecord*> Ordered(const ControlRecord& parent)
{
    std::vector<const ControlRecord*> children;
    for (const ControlRecord& record : form::Layout()) {
        if (parent.name == std::string_view(record.parent) && record.kind != Kind::Label)
            children.push_back(&record);
    }
    const auto rank = [](const ControlRecord* record) {
        return std::tuple{record->kind == Kind::TextField ? 0 : 1, record->top, record->left};
    };
    std::stable_sort(children.begin(), children.end(),
                     [&](const auto* a, const auto* b) { return rank(a) < rank(b); });
    return children;
}

std::string Children(const ControlRecord& parent)
{
    std::string out;
    for (const ControlRecord* child : Ordered(parent))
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

// The window's own controls and what its frames hold, in the document's order.
std::vector<const ControlRecord*> DocumentOrder()
{
    std::vector<const ControlRecord*> order;
    for (const std::string_view name : kReadingOrder) {
        order.push_back(Find(name));
        const std::vector<const ControlRecord*> children = Ordered(*order.back());
        order.insert(order.end(), children.begin(), children.end());
    }
    return order;
}

// Checks that the tab stops in the document's order go round the desktop's cycle: the page's
// Tab then walks the desktop's order, and leaves the page (to the footer's links and the
// browser) where the document ends.
bool TabOrderKept()
{
    std::vector<const ControlRecord*> page;
    for (const ControlRecord* record : DocumentOrder()) {
        if (record->tabStop)
            page.push_back(record);
    }
    std::vector<const ControlRecord*> desktop = page;
    std::stable_sort(desktop.begin(), desktop.end(),
                     [](const auto* a, const auto* b) { return a->tabIndex < b->tabIndex; });
    for (std::size_t turn = 0; turn < page.size(); ++turn) {
        if (page == desktop)
            return true;
        std::rotate(page.begin(), page.begin() + 1, page.end());
    }
    return false;
}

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

// SHA-256 of `data` (FIPS 180-4), for the policy that lets the page's own inline blocks run.
std::array<std::uint8_t, 32> Sha256(std::string_view data)
{
    static constexpr std::uint32_t k[64] = {
        0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
        0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
        0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
        0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
        0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
        0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
        0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
        0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2};
    std::uint32_t h[8] = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                          0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};
    std::string message(data);
    message += '\x80';
    while (message.size() % 64 != 56)
        message += '\0';
    const std::uint64_t bits = std::uint64_t(data.size()) * 8;
    for (int shift = 56; shift >= 0; shift -= 8)
        message += char(bits >> shift & 0xFF);
    const auto right = [](std::uint32_t x, int n) { return x >> n | x << (32 - n); };
    for (std::size_t block = 0; block < message.size(); block += 64) {
        std::uint32_t w[64];
        for (int i = 0; i < 16; ++i) {
            w[i] = 0;
            for (int j = 0; j < 4; ++j)
                w[i] = w[i] << 8 | static_cast<unsigned char>(message[block + 4 * i + j]);
        }
        for (int i = 16; i < 64; ++i) {
            const std::uint32_t s0 = right(w[i - 15], 7) ^ right(w[i - 15], 18) ^ w[i - 15] >> 3;
            const std::uint32_t s1 = right(w[i - 2], 17) ^ right(w[i - 2], 19) ^ w[i - 2] >> 10;
            w[i] = w[i - 16] + s0 + w[i - 7] + s1;
        }
        std::uint32_t v[8];
        std::copy(std::begin(h), std::end(h), v);
        for (int i = 0; i < 64; ++i) {
            const std::uint32_t s1 = right(v[4], 6) ^ right(v[4], 11) ^ right(v[4], 25);
            const std::uint32_t choice = (v[4] & v[5]) ^ (~v[4] & v[6]);
            const std::uint32_t t1 = v[7] + s1 + choice + k[i] + w[i];
            const std::uint32_t s0 = right(v[0], 2) ^ right(v[0], 13) ^ right(v[0], 22);
            const std::uint32_t majority = (v[0] & v[1]) ^ (v[0] & v[2]) ^ (v[1] & v[2]);
            std::copy_backward(v, v + 7, v + 8);
            v[4] += t1;
            v[0] = t1 + s0 + majority;
        }
        for (int i = 0; i < 8; ++i)
            h[i] += v[i];
    }
    std::array<std::uint8_t, 32> digest;
    for (int i = 0; i < 32; ++i)
        digest[i] = std::uint8_t(h[i / 4] >> (24 - 8 * (i % 4)));
    return digest;
}

std::string Base64(std::span<const std::uint8_t> bytes)
{
    static constexpr char digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t left = bytes.size() - i;
        const std::uint32_t group =
            bytes[i] << 16 | (left > 1 ? bytes[i + 1] << 8 : 0) | (left > 2 ? bytes[i + 2] : 0);
        for (std::size_t j = 0; j < 4; ++j)
            out += j <= left ? digits[group >> (18 - 6 * j) & 0x3F] : '=';
    }
    return out;
}

// Whether `text` holds a slot such as @VERSION@.
bool HasSlot(std::string_view text)
{
    for (std::size_t at = text.find('@'); at != std::string_view::npos; at = text.find('@', at + 1)) {
        const std::size_t end = text.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ_", at + 1);
        if (end != std::string_view::npos && end > at + 1 && text[end] == '@')
            return true;
    }
    return false;
}

// The policy's sources for every inline block that opens with `tag` (`<script>` or `<style>`,
// without attributes): each block's hash; none when a block keeps an unfilled slot, whose
// filling later would break its hash.
std::optional<std::string> Hashes(const std::string& page, std::string_view tag)
{
    const std::string close = "</" + std::string(tag.substr(1));
    std::string out;
    for (std::size_t at = page.find(tag); at != std::string::npos; at = page.find(tag, at)) {
        at += tag.size();
        const std::size_t end = page.find(close, at);
        if (end == std::string::npos)
            return std::nullopt;
        const std::string_view block = std::string_view(page).substr(at, end - at);
        if (HasSlot(block))
            return std::nullopt;
        out += (out.empty() ? "'sha256-" : " 'sha256-") + Base64(Sha256(block)) + "'";
    }
    return out;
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
    if (argc != 4) {
        std::fprintf(stderr, "usage: make_page TEMPLATE.html SCRIPT.js OUTPUT.html\n");
        return 2;
    }
    if (!ReadingOrderWhole()) {
        std::fprintf(stderr, "make_page: the reading order must name each of the window's controls once\n");
        return 1;
    }
    if (!TabOrderKept()) {
        std::fprintf(stderr,
                     "make_page: the document's order of the tab stops must be the desktop's tab order\n");
        return 1;
    }
    const auto contents = [](const char* path) -> std::optional<std::string> {
        std::ifstream in(path, std::ios::binary);
        std::stringstream read;
        read << in.rdbuf();
        return in ? std::optional(read.str()) : std::nullopt;
    };
    std::optional<std::string> page = contents(argv[1]);
    const std::optional<std::string> script = contents(argv[2]);
    if (!page || !script) {
        std::fprintf(stderr, "make_page: cannot read %s\n", page ? argv[2] : argv[1]);
        return 1;
    }
    // The script last, so that no slot is filled inside it.
    if (!Fill(*page, "@FORM@", Markup()) || !Fill(*page, "@PLACES@", Places())
        || !Fill(*page, "@COLOURS@", Colours()) || !Fill(*page, "@CAPTION@", Escaped(form::kFormCaption))
        || !Fill(*page, "@SCRIPT@", *script)) {
        std::fprintf(
            stderr, "make_page: %s is no template with @FORM@, @COLOURS@, @PLACES@, @CAPTION@ and @SCRIPT@\n",
            argv[1]);
        return 1;
    }
    const std::optional<std::string> scripts = Hashes(*page, "<script>");
    const std::optional<std::string> styles = Hashes(*page, "<style>");
    if (!scripts || !styles || !Fill(*page, "@SCRIPT_HASHES@", *scripts)
        || !Fill(*page, "@STYLE_HASHES@", *styles)) {
        std::fprintf(
            stderr,
            "make_page: %s needs @SCRIPT_HASHES@ and @STYLE_HASHES@ in its policy, and closed inline "
            "blocks without slots\n",
            argv[1]);
        return 1;
    }
    std::ofstream out(argv[3], std::ios::binary);
    out << *page;
    if (!out.flush()) {
        std::fprintf(stderr, "make_page: cannot write %s\n", argv[3]);
        return 1;
    }
    return 0;
}
