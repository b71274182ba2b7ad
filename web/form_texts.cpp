// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Moravel developers

// What the desktop's form holds, for the page's tests to compare with, as JSON: `form_texts
// table` prints the form's table of controls; `form_texts READ WRITTEN ACTION...`, where an
// action is NAME=TEXT (the field's text typed anew), Command2 («Расчет») or - (more actions from
// the standard input, each ended by a NUL: a pasted text may be longer than an argument can be),
// every text field's text after those actions.
#include "web/page_texts.h"

#include <cstdio>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace {

// Returns the text as a quoted JSON string. Bytes from 0x20 up pass through as they are, apart
// from the quote and the backslash, so UTF-8 input stays UTF-8: a"b becomes "a\"b".
std::string Json(std::string_view text)
{
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            // The cast matters where char is signed: the bytes of a non-ASCII letter would be
            // negative there, count as below 0x20 and be escaped one by one.
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            out += escaped;
        } else {
            out += c;
        }
    }
    return out + '"';
}

std::string Flag(bool yes) { return yes ? "true" : "false"; }

std::string KindName(form::Kind kind)
{
    switch (kind) {
    case form::Kind::TextField: return "TextField";
    case form::Kind::Label: return "Label";
    case form::Kind::Frame: return "Frame";
    case form::Kind::Button: return "Button";
    case form::Kind::Image: return "Image";
    }
    // Reached only by a value without a case above; a kind added to the enumeration needs its own,
    // or the table prints it as "".
    return "";
}

// A colour as its number 0xRRGGBB, or null where the platform's is used.
std::string ColourNumber(std::optional<form::Colour> colour)
{
    return colour ? std::to_string(*colour) : "null";
}

// Each control as an object of its table's columns, in the table's order.
std::string Table()
{
    std::string out = "[";
    for (const form::ControlRecord& record : form::Layout()) {
        const std::pair<const char*, std::string> columns[] = {
            {"name", Json(record.name)},
            {"kind", Json(KindName(record.kind))},
            {"parent", Json(record.parent)},
            {"left", std::to_string(record.left)},
            {"top", std::to_string(record.top)},
            {"width", std::to_string(record.width)},
            {"height", std::to_string(record.height)},
            {"caption", Json(record.caption)},
            {"backColor", ColourNumber(record.backColor)},
            {"foreColor", ColourNumber(record.foreColor)},
            {"shown", Flag(record.shown)},
            {"readOnly", Flag(record.readOnly)},
            {"maxLength", std::to_string(record.maxLength)},
            {"tabIndex", std::to_string(record.tabIndex)},
            {"tabStop", Flag(record.tabStop)},
            {"buddy", Json(record.buddy ? record.buddy : "")},
            {"accessibleName", Json(record.accessibleName ? record.accessibleName : "")},
        };
        out.append(out.size() > 1 ? ",{" : "{");
        for (const auto& [key, value] : columns)
            out.append(key == columns[0].first ? "" : ",").append(Json(key)).append(":").append(value);
        out.append("}");
    }
    return out + "]";
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc == 2 && std::string_view(argv[1]) == "table") {
        std::puts(Table().c_str());
        return 0;
    }
    if (argc < 3) {
        std::fprintf(stderr,
                     "usage: form_texts table | form_texts READ WRITTEN [NAME=TEXT | Command2 | -]...\n");
        return 2;
    }
    web::Program program(argv[1], argv[2]);
    const auto act = [&](std::string_view action) {
        const std::size_t equals = action.find('=');
        if (equals != std::string_view::npos) {
            program.texts.SetText(action.substr(0, equals), action.substr(equals + 1));
        } else if (action == "Command2") {
            program.behaviour.Command2_Click();
        } else {
            std::fprintf(stderr, "form_texts: unknown action %.*s\n", static_cast<int>(action.size()),
                         action.data());
            return false;
        }
        return true;
    };
    for (int i = 3; i < argc; ++i) {
        if (std::string_view(argv[i]) != "-") {
            if (!act(argv[i]))
                return 2;
            continue;
        }
        for (std::string action; std::getline(std::cin, action, '\0');) {
            if (!act(action))
                return 2;
        }
    }
    std::string out = "{";
    for (const form::ControlRecord& record : form::Layout()) {
        if (record.kind != form::Kind::TextField)
            continue;
        out.append(out.size() > 1 ? "," : "").append(Json(record.name)).append(":");
        out.append(Json(program.texts.Text(record.name)));
    }
    std::puts((out + "}").c_str());
    return 0;
}
