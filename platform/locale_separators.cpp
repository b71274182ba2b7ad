// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Moravel developers

#include "platform/locale_separators.h"

#include <QLocale>

namespace platform {

form::Separators SeparatorsOf(const QLocale& locale)
{
    return form::SeparatorsFor(locale.decimalPoint().toStdString(), locale.zeroDigit().toStdString());
}

} // namespace platform
