// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Moravel developers

#include "calc/fields.h"

namespace calc {

// Gives a field's name as its enumerator is spelled. The switch has no default, so a compiler that
// warns about unhandled enumerators can point out a new field without a case. The views refer to
// string literals and never dangle.
std::string_view FieldName(Field field)
{
    switch (field) {
    case Field::U_Nagr_Disp1: return "U_Nagr_Disp1";
    case Field::I_Nagr_Disp1: return "I_Nagr_Disp1";
    case Field::U_ii_Disp1: return "U_ii_Disp1";
    case Field::I_ii1_Disp: return "I_ii1_Disp";
    case Field::P_ii1_Disp: return "P_ii1_Disp";
    case Field::P_Trans_Disp: return "P_Trans_Disp";
    case Field::I_i_Disp: return "I_i_Disp";
    case Field::S_Serd_Disp: return "S_Serd_Disp";
    case Field::W_i_Disp: return "W_i_Disp";
    case Field::W_ii_Disp1: return "W_ii_Disp1";
    case Field::D_i_Disp: return "D_i_Disp";
    case Field::D_ii_Disp1: return "D_ii_Disp1";
    case Field::S_Wind_Disp: return "S_Wind_Disp";
    }
    // Reached only by a value outside the enumerators.
    return {};
}

} // namespace calc
