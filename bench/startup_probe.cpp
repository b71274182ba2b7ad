// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Moravel developers

// Starts a program and reports, on one line, the time from starting it to its first top-level
// window being mapped on the X server, and the peak resident memory of the program at that time
// plus a settling moment (its first paint): "<microseconds> <peak KiB>".
//
// usage: startup_probe SETTLE-MS PROGRAM [ARG...]   (DISPLAY must name an X server)
#include <X11/Xlib.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

int main(int argc, char* argv[])
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: startup_probe SETTLE-MS PROGRAM [ARG...]\n");
        return 2;
    }
    const int settleMs = std::atoi(argv[1]);
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "startup_probe: cannot open the display\n");
        return 1;
    }
    // Every window mapped as a child of the root: a top-level window being shown.
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, True);

    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        execvp(argv[2], argv + 2);
        std::perror("startup_probe: exec");
        _exit(127);
    }

    long long shownUs = -1;
    const int fd = ConnectionNumber(display);
    while (shownUs < 0) {
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == MapNotify && shownUs < 0)
                shownUs = std::chrono::duration_cast<std::chrono::microseconds>(
                              std::chrono::steady_clock::now() - start)
                              .count();
        }
        if (shownUs >= 0)
            break;
        int status;
        if (waitpid(child, &status, WNOHANG) == child) {
            std::fprintf(stderr, "startup_probe: %s ended before showing a window\n", argv[2]);
            return 1;
        }
        pollfd p{fd, POLLIN, 0};
        poll(&p, 1, 10);
        if (std::chrono::steady_clock::now() - start > std::chrono::seconds(30)) {
            std::fprintf(stderr, "startup_probe: %s showed no window in 30 s\n", argv[2]);
            kill(child, SIGKILL);
            return 1;
        }
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(settleMs));
    kill(child, SIGTERM);
    int status;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    std::printf("%lld %ld\n", shownUs, usage.ru_maxrss);
    XCloseDisplay(display);
    return 0;
}
