// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Moravel developers

// The page's WebAssembly module: the form's behaviour and the core, driven by the page's script
// (web/moravel-page.js), which forwards the page's events here and writes the fields' texts back.
// Every text crosses as UTF-8.
#include "form/character_limit.h"
#include "form/separators.h"
#include "web/page_texts.h"

#include <emscripten/emscripten.h>

#include <memory>
#include <string>

namespace {

std::unique_ptr<web::Program> program;
std::string answer;   // the last text handed to the page, alive until the next call
std::string given;    // a field's text from the page, which it writes here
std::u16string units; // a field's text as the page holds it, for its limit

} // namespace

extern "C" {

// Starts the form anew under the page's language, given by its decimal separator and its digit
// zero, from which the form takes its separators as the desktop does from its locale's.
EMSCRIPTEN_KEEPALIVE void moravel_start(const char* decimal, const char* zero)
{
    program.reset();
    const form::Separators separators = form::SeparatorsFor(decimal, zero);
    program = std::make_unique<web::Program>(separators.read, separators.written);
}

// Room for a field's text of `bytes` UTF-8 bytes, which the page writes there: on the heap, since
// a pasted text may be larger than the whole stack.
EMSCRIPTEN_KEEPALIVE char* moravel_room(std::size_t bytes)
{
    given.assign(bytes, '\0');
    return given.data();
}

// The user changed a field's text (already within its limit) to the one in moravel_room.
EMSCRIPTEN_KEEPALIVE void moravel_edit(const char* name)
{
    program->texts.SetText(name, given);
    given = std::string();
}

// «Расчет».
EMSCRIPTEN_KEEPALIVE void moravel_calculate() { program->behaviour.Command2_Click(); }

// Room for a field's text of `length` UTF-16 units, which the page writes there.
EMSCRIPTEN_KEEPALIVE char16_t* moravel_units(std::size_t length)
{
    units.assign(length, u'\0');
    return units.data();
}

EMSCRIPTEN_KEEPALIVE std::size_t moravel_units_length() { return units.size(); }

// Cuts the text in moravel_units to `characters` code points as the desktop's field does; the
// caret (a UTF-16 index) where it ends up.
EMSCRIPTEN_KEEPALIVE std::size_t moravel_limit(std::size_t caret, std::size_t characters)
{
    form::CutToLimit(units, caret, characters);
    return caret;
}

// A field's text as the form holds it.
EMSCRIPTEN_KEEPALIVE const char* moravel_text(const char* name)
{
    answer = program->texts.Text(name);
    return answer.c_str();
}
}
