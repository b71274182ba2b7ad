// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Moravel developers

#pragma once

#include <string>
#include <vector>

namespace bench {

// What users type and what the form reads back: loads, mains voltages, shown powers.
inline const std::vector<std::string> kCommaTexts = {"220",  "24",    "500", "48,5", "12,5", "1000",
                                                     "27,0", "0,12",  "130", "3",    "100",  " 230",
                                                     "21,6", "414,4", "6,8", "1628"};

// The texts with the point for the comma.
inline std::vector<std::string> WithPoint(std::vector<std::string> texts)
{
    for (std::string& text : texts)
        for (char& c : text)
            if (c == ',')
                c = '.';
    return texts;
}

// What std::from_chars is given for the same texts: the point, and no blank (it takes none).
inline std::vector<std::string> ForFromChars(const std::vector<std::string>& texts)
{
    std::vector<std::string> plain = WithPoint(texts);
    for (std::string& text : plain)
        text.erase(0, text.find_first_not_of(' '));
    return plain;
}

} // namespace bench
