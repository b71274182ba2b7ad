// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Moravel developers

#pragma once

#include "calc/form_values.h"
#include "calc/number_text.h"

#include <string>
#include <string_view>

namespace form {

// The form's text fields by control name, their texts in UTF-8. Setting a text runs the field's
// change reaction (Behaviour::Change) at once, inside the setting, as the window's toolkit does.
class Texts {
public:
    virtual ~Texts() = default;
    virtual std::string Text(std::string_view name) const = 0;
    virtual void SetText(std::string_view name, std::string_view text) = 0;
};

// What the form does on each of its events, on the values its reactions share. The host forwards
// its events here; «Выход» (Command1) is the host's, which ends the program.
class Behaviour {
public:
    // `texts` must outlive the behaviour; the separators' texts are copied.
    Behaviour(Texts& texts, calc::DecimalSeparators separators);

    // Once the controls exist, before the window shows: the start values and texts.
    void Form_Load();
    // The load current changed: stores it in amperes and chooses the coefficient for it.
    void I_Nagr_Disp1_Change();
    // The mains voltage changed: stores its text, read as a number only by the calculation.
    void U_i_Disp_Change();
    // The load voltage changed: nothing, the command reads the field itself.
    void U_Nagr_Disp1_Change();
    // «Расчет»: the calculation for admissible loads, otherwise every result field emptied.
    void Command2_Click();

    // The change reaction of the field named `name`; nothing for a field that has none.
    void Change(std::string_view name);

    const calc::FormValues& values() const { return values_; }

private:
    Texts& texts_;
    const std::string read_;
    const std::string written_;
    calc::FormValues values_;
};

} // namespace form
