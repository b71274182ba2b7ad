// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Moravel developers

// The least Qt Widgets program that shows a window: one empty QWidget. With the argument
// "label" the window is one QLabel with a word instead, which adds the toolkit's font set-up.
#include <QApplication>
#include <QLabel>
#include <QWidget>

#include <cstring>
#include <memory>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    const bool label = argc > 1 && std::strcmp(argv[1], "label") == 0;
    std::unique_ptr<QWidget> window =
        label ? std::make_unique<QLabel>(QString::fromUtf8("Расчет")) : std::make_unique<QWidget>();
    window->show();
    return QApplication::exec();
}
