// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Moravel developers

#include "platform/character_limit.h"

#include "form/character_limit.h"

#include <QLineEdit>
#include <QValidator>

#include <algorithm>
#include <limits>
#include <string>

namespace platform {
namespace {

// A validator sees the field's text after every change, whatever brought it, before the field
// reports the change; what it cuts away never reaches a change reaction.
class CharacterLimit final : public QValidator {
public:
    CharacterLimit(int characters, QObject* parent) : QValidator(parent), characters_(characters) {}

    State validate(QString& input, int& pos) const override
    {
        std::u16string text(QStringView(input).utf16(), static_cast<std::size_t>(input.size()));
        auto caret = static_cast<std::size_t>(std::max(pos, 0));
        form::CutToLimit(text, caret, static_cast<std::size_t>(characters_));
        if (text.size() != static_cast<std::size_t>(input.size())) {
            // Copied unit for unit: QString::fromUtf16 would take a leading U+FEFF for a byte-order mark.
            input = QStringView(text).toString();
            pos = static_cast<int>(caret);
        }
        return Acceptable;
    }

private:
    const int characters_;
};

} // namespace

void LimitCharacters(QLineEdit& edit, int characters)
{
    // The field's own limit counts UTF-16 units and would cut a pair: the validator alone counts.
    edit.setMaxLength(std::numeric_limits<int>::max());
    edit.setValidator(new CharacterLimit(characters, &edit));
}

} // namespace platform
