// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Moravel developers

#include "form/field_names.h"

namespace form {
namespace {

// In the order of calc::Field.
constexpr auto kNames = std::to_array<std::string_view>({
    "U_Nagr_Disp1",
    "I_Nagr_Disp1",
    "U_ii_Disp1",
    "I_ii1_Disp",
    "P_ii1_Disp",
    "P_Trans_Disp",
    "I_i_Disp",
    "S_Serd_Disp",
    "W_i_Disp",
    "W_ii_Disp1",
    "D_i_Disp",
    "D_ii_Disp1",
    "S_Wind_Disp",
});
static_assert(kNames.size() == calc::kFieldCount, "a control name for every field");

} // namespace

std::string_view FieldName(calc::Field field) { return kNames[static_cast<std::size_t>(field)]; }

} // namespace form
