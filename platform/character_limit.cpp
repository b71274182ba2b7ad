// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Moravel developers

#include "platform/character_limit.h"

#include <QLineEdit>
#include <QValidator>

#include <limits>

namespace platform {
namespace {

// A validator sees the field's text after every change, whatever brought it, before the field
// reports the change; what it cuts away never reaches a change reaction.
class CharacterLimit final : public QValidator {
public:
    CharacterLimit(int characters, QObject* parent) : QValidator(parent), characters_(characters) {}

    State validate(QString& input, int& pos) const override
    {
        // New text ends at the caret: the characters that do not fit are the last ones before it
        // (the last ones of all when the caret stands at the start).
        for (qsizetype excess = input.toUcs4().size() - characters_; excess > 0; --excess) {
            const qsizetype end = pos > 0 ? pos : input.size();
            qsizetype start = end - 1;
            if (start > 0 && input[start].isLowSurrogate() && input[start - 1].isHighSurrogate())
                --start;
            input.remove(start, end - start);
            if (pos > 0)
                pos = static_cast<int>(start);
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
