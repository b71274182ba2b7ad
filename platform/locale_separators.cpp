// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Moravel developers

#include "platform/locale_separators.h"

#include <QLocale>

namespace platform {

LocaleSeparators SeparatorsOf(const QLocale& locale)
{
    std::string read = locale.decimalPoint().toStdString();
    // Copies `read` before it is moved from below: German gives "," both ways, a locale with
    // Arabic digits "." here.
    std::string written = locale.zeroDigit() == QLatin1String("0") ? read : std::string(".");
    return {std::move(read), std::move(written)};
}

} // namespace platform
