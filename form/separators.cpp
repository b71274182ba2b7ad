// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Moravel developers

#include "form/separators.h"

namespace form {

Separators SeparatorsFor(std::string_view decimal, std::string_view zero)
{
    return {std::string(decimal), std::string(zero == "0" ? decimal : ".")};
}

} // namespace form
