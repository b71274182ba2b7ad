// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Moravel developers

#include "form/behaviour.h"

#include "calc/coefficient.h"
#include "calc/fields.h"
#include "calc/ranges.h"
#include "calc/schet.h"
#include "form/field_names.h"
#include "form/layout.h"

#include <cstdint>

namespace form {
namespace {

// The calculation's fields among the form's.
class CalcFields final : public calc::FieldTexts {
public:
    explicit CalcFields(Texts& texts) : texts_(texts) {}

    std::string Text(calc::Field field) const override { return texts_.Text(FieldName(field)); }
    void SetText(calc::Field field, std::string_view text) override
    {
        texts_.SetText(FieldName(field), text);
    }

private:
    // Not owned. The adapter has no other state, so a temporary one serves as well as a lasting
    // one.
    Texts& texts_;
};

} // namespace

Behaviour::Behaviour(Texts& texts, calc::DecimalSeparators separators)
    : texts_(texts), read_(separators.read), written_(separators.written)
{
}

void Behaviour::Form_Load()
{
    CalcFields fields(texts_);
    // A number until U_i_Disp_Change replaces it with the field's text; the calculation reads
    // either through NumberOf.
    values_.U_i = std::int16_t{220};
    fields.SetText(calc::Field::U_Nagr_Disp1, "1");
    // Setting this text runs I_Nagr_Disp1_Change before the call returns, so the current becomes
    // 0.1 A and its coefficient is looked up during loading.
    fields.SetText(calc::Field::I_Nagr_Disp1, "100");
    texts_.SetText(kInformationField, kInformation);
}

void Behaviour::I_Nagr_Disp1_Change()
{
    const auto milliamps = calc::TextToNumber(CalcFields(texts_).Text(calc::Field::I_Nagr_Disp1), read_);
    // A text that is no number, such as a field emptied while typing, leaves the previous current
    // and coefficient in place.
    if (!milliamps)
        return;
    const double amperes = *milliamps / 1000.0;
    values_.I_Nagr = amperes;
    if (auto coefficient = calc::CoefficientFor(amperes))
        values_.K_Nagr = std::move(*coefficient);
}

void Behaviour::U_i_Disp_Change() { values_.U_i = texts_.Text(kMainsField); }

// The load voltage is read from its field when the command runs.
void Behaviour::U_Nagr_Disp1_Change() {}

void Behaviour::Command2_Click()
{
    CalcFields fields(texts_);
    if (calc::LoadsAdmissible(fields.Text(calc::Field::I_Nagr_Disp1), fields.Text(calc::Field::U_Nagr_Disp1),
                              read_)) {
        // Uses the coefficient left by the last change of the load current; it is not chosen again
        // here.
        calc::Schet(values_, fields, {read_, written_});
        return;
    }
    // Clears the texts only; `values_` keeps the results of an earlier run.
    for (calc::Field field : kResultFields)
        fields.SetText(field, "");
}

// Runs inside Texts::SetText, so the texts written by the calculation arrive here too. Its result
// fields match no branch, which keeps a calculation from triggering further reactions.
void Behaviour::Change(std::string_view name)
{
    if (name == FieldName(calc::Field::I_Nagr_Disp1))
        I_Nagr_Disp1_Change();
    else if (name == kMainsField)
        U_i_Disp_Change();
    else if (name == FieldName(calc::Field::U_Nagr_Disp1))
        U_Nagr_Disp1_Change();
}

} // namespace form
