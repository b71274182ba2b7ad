// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Moravel developers

#pragma once

#include "calc/fields.h"

#include <array>
#include <string_view>

namespace form {

// The two text fields beyond the calculation's: the mains voltage and the information text.
inline constexpr std::string_view kMainsField = "U_i_Disp";
inline constexpr std::string_view kInformationField = "Inform_Txt";

// The field's control name on the form.
std::string_view FieldName(calc::Field field);

// The result fields in the order in which a refused command empties them.
inline constexpr auto kResultFields = std::to_array<calc::Field>({
    calc::Field::U_ii_Disp1,
    calc::Field::I_ii1_Disp,
    calc::Field::P_ii1_Disp,
    calc::Field::P_Trans_Disp,
    calc::Field::I_i_Disp,
    calc::Field::S_Serd_Disp,
    calc::Field::W_i_Disp,
    calc::Field::W_ii_Disp1,
    calc::Field::D_i_Disp,
    calc::Field::D_ii_Disp1,
    calc::Field::S_Wind_Disp,
});

} // namespace form
