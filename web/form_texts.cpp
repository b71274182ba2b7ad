// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Moravel developers

// What the desktop's form shows after a user's actions, for the page's tests to compare with:
// form_texts READ WRITTEN ACTION... where an action is NAME=TEXT (the field's text typed anew)
// or Command2 («Расчет»). Prints every text field's text as one JSON object.
#include "web/page_texts.h"

#include <cstdio>
#include <string>
#include <string_view>

namespace {

std::string Json(std::string_view text)
{
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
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

} // namespace

int main(int argc, char* argv[])
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: form_texts READ WRITTEN [NAME=TEXT | Command2]...\n");
        return 2;
    }
    web::Program program(argv[1], argv[2]);
    for (int i = 3; i < argc; ++i) {
        const std::string_view action = argv[i];
        const std::size_t equals = action.find('=');
        if (equals != std::string_view::npos) {
            program.texts.SetText(action.substr(0, equals), action.substr(equals + 1));
        } else if (action == "Command2") {
            program.behaviour.Command2_Click();
        } else {
            std::fprintf(stderr, "form_texts: unknown action %s\n", argv[i]);
            return 2;
        }
    }
    std::string out = "{";
    for (const form::ControlRecord& record : form::Layout()) {
        if (record.kind != form::Kind::TextField)
            continue;
        out += (out.size() > 1 ? "," : "") + Json(record.name) + ":" + Json(program.texts.Text(record.name));
    }
    std::puts((out + "}").c_str());
    return 0;
}
