// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Moravel developers

#pragma once

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

namespace fuzz {

// The decimal digits and blanks of the Unicode Character Database, read at start from the files
// the build read (MORAVEL_UNICODE_DIR), apart from the tables the build wrote.
struct UnicodeReference {
    std::map<char32_t, int> digitValues; // general category Nd
    std::set<char32_t> blanks;           // tab, line ends, Zs and Default_Ignorable_Code_Point
};

// Ends the process when the file does not open, so callers read the returned stream without
// checking it.
inline std::ifstream OpenDatabaseFile(const char* name)
{
    std::ifstream file(std::string(MORAVEL_UNICODE_DIR) + "/" + name);
    if (!file) {
        std::fprintf(stderr, "cannot read %s/%s (Debian's unicode-data)\n", MORAVEL_UNICODE_DIR, name);
        std::abort();
    }
    return file;
}

inline UnicodeReference ReadUnicodeReference()
{
    UnicodeReference reference;
    // Tab and line ends have category Cc, so the Zs test below would miss them.
    reference.blanks = {U'\t', U'\n', U'\r'};
    std::ifstream data = OpenDatabaseFile("UnicodeData.txt");
    for (std::string line; std::getline(data, line);) {
        std::istringstream fields(line);
        std::string code, name, category, combining, bidi, decomposition, decimal;
        std::getline(fields, code, ';');
        std::getline(fields, name, ';');
        std::getline(fields, category, ';');
        // Fields are read in file order; the first three here are read only to reach the decimal
        // value.
        for (std::string* field : {&combining, &bidi, &decomposition, &decimal})
            std::getline(fields, *field, ';');
        const auto c = static_cast<char32_t>(std::stoul(code, nullptr, 16));
        // Only here is `decimal` converted: it is empty for most characters, and std::stoi throws
        // on empty text.
        if (category == "Nd")
            reference.digitValues[c] = std::stoi(decimal);
        else if (category == "Zs")
            reference.blanks.insert(c);
    }
    std::ifstream properties = OpenDatabaseFile("DerivedCoreProperties.txt");
    for (std::string line; std::getline(properties, line);) {
        // The "; " keeps out a heading that merely names the property.
        if (line.find("; Default_Ignorable_Code_Point") == std::string::npos)
            continue;
        const std::size_t dots = line.find("..");
        const auto first = static_cast<char32_t>(std::stoul(line, nullptr, 16));
        // A range has its dots before the semicolon: "200B..200F ; ..." gives 200B, where stoul
        // stops at the dot, and 200F. Without dots `dots` is npos, never less, so "00AD ; ..." is
        // a range of one.
        const auto last = dots < line.find(';')
            ? static_cast<char32_t>(std::stoul(line.substr(dots + 2), nullptr, 16))
            : first;
        for (char32_t c = first; c <= last; ++c)
            reference.blanks.insert(c);
    }
    return reference;
}

inline const UnicodeReference& Unicode()
{
    // Read once, on the first call; later calls share the same object.
    static const UnicodeReference reference = ReadUnicodeReference();
    return reference;
}

} // namespace fuzz
