// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Moravel developers

#pragma once

#include "form/behaviour.h"
#include "form/layout.h"

#include <map>
#include <string>
#include <string_view>

namespace web {

// The form's text fields as plain texts, made with the table's texts; a changed text runs its
// field's reaction at once, as the desktop's toolkit does.
class PageTexts final : public form::Texts {
public:
    PageTexts()
    {
        for (const form::ControlRecord& record : form::Layout()) {
            if (record.kind == form::Kind::TextField)
                texts_.emplace(record.name, record.caption);
        }
    }

    std::string Text(std::string_view name) const override
    {
        const auto text = texts_.find(name);
        return text == texts_.end() ? std::string() : text->second;
    }

    void SetText(std::string_view name, std::string_view text) override
    {
        const auto entry = texts_.find(name);
        if (entry == texts_.end() || entry->second == text)
            return;
        entry->second = text;
        if (behaviour)
            behaviour->Change(name);
    }

    form::Behaviour* behaviour = nullptr;

private:
    std::map<std::string, std::string, std::less<>> texts_;
};

// The form with its texts: started by Form_Load.
struct Program {
    Program(std::string_view read, std::string_view written) : behaviour(texts, {read, written})
    {
        texts.behaviour = &behaviour;
        behaviour.Form_Load();
    }

    PageTexts texts;
    form::Behaviour behaviour;
};

} // namespace web
