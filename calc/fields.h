// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Moravel developers

#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace calc {

// The form's fields that the calculation reads or writes.
enum class Field {
    U_Nagr_Disp1,
    I_Nagr_Disp1,
    U_ii_Disp1,
    I_ii1_Disp,
    P_ii1_Disp,
    P_Trans_Disp,
    I_i_Disp,
    S_Serd_Disp,
    W_i_Disp,
    W_ii_Disp1,
    D_i_Disp,
    D_ii_Disp1,
    S_Wind_Disp,
};
inline constexpr std::size_t kFieldCount = static_cast<std::size_t>(Field::S_Wind_Disp) + 1;

// The texts of the form's fields, in UTF-8, as the window holds them.
class FieldTexts {
public:
    virtual ~FieldTexts() = default;
    virtual std::string Text(Field field) const = 0;
    virtual void SetText(Field field, std::string_view text) = 0;
};

} // namespace calc
