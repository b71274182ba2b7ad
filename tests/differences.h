// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Moravel developers

#pragma once

#include <QString>
#include <QtTest>

namespace testing {

// Where two texts part, as a reader can check it: both texts as they read (QCOMPARE writes
// Cyrillic as \u escapes), and the first character that differs by its code point, since a
// Latin look-alike reads as the Cyrillic letter it stands for.
inline QString TextDifference(const QString& actual, const QString& expected)
{
    if (actual == expected)
        return {};
    const QList<uint> a = actual.toUcs4(), e = expected.toUcs4();
    qsizetype at = 0;
    while (at < a.size() && at < e.size() && a[at] == e[at])
        ++at;
    const auto point = [](const QList<uint>& text, qsizetype i) {
        return i < text.size() ? "U+" + QString::number(text[i], 16).toUpper().rightJustified(4, '0')
                               : QString("the end");
    };
    return QString("«%1», expected «%2»: character %3 is %4, expected %5")
        .arg(actual, expected)
        .arg(at + 1)
        .arg(point(a, at), point(e, at));
}

} // namespace testing

// A test's verdict on a description of what differs: it fails, saying it, unless that is empty.
#define VERIFY_NO_DIFFERENCE(description)                                                                    \
    do {                                                                                                     \
        const QString difference = (description);                                                            \
        QVERIFY2(difference.isEmpty(), qUtf8Printable(difference));                                          \
    } while (false)

#define COMPARE_TEXTS(actual, expected) VERIFY_NO_DIFFERENCE(testing::TextDifference(actual, expected))
