// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Moravel developers

// How the window meets the desktop: its place on the screen and the native style.
#include "tests/form_driver.h"
#include "ui/moravel.h"

#include <QApplication>
#include <QScreen>
#include <QStyle>
#include <QtTest>

using testing::FormDriver;

class TestPlatform : public QObject {
    Q_OBJECT

private slots:
    void centred();
    void nativeStyleOnWindows();
};

void TestPlatform::centred()
{
    FormDriver shown;
    QVERIFY(shown.show());
    const Moravel& form = shown.form;
    const QPoint centre = form.screen()->availableGeometry().center();
    const QPoint offset = form.frameGeometry().center() - centre;
    QVERIFY2(offset.manhattanLength() <= 2, "the window opens centred on the screen");
}

// A static Qt links the native style only when asked to; without it Fusion draws the window.
void TestPlatform::nativeStyleOnWindows()
{
    if (QGuiApplication::platformName() != QLatin1String("windows"))
        QSKIP("the native style comes with the windows platform");
    QCOMPARE(QApplication::style()->name(), QStringLiteral("windowsvista"));
}

QTEST_MAIN(TestPlatform)
#include "tst_platform.moc"
