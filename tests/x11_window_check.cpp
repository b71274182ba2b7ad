// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Moravel developers

// Checks a program's window on an X server as a user meets it, then closes it as a user does.
//   x11_window_check await-wm                   waits for a window manager to run
//   x11_window_check window TITLE ICON managed  the window under that window manager
//   x11_window_check window TITLE ICON bare     the window on a server without one
//   x11_window_check close WINDOW-ID            asks the window to close, as its close box does
//   x11_window_check placed TITLE X Y           the client area of the window at X,Y, then closes it
// Every fault is one line on stderr; the status is 0 when all held.
#include <QImage>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int kClientWidth = 568;
constexpr int kClientHeight = 411;
constexpr int kIconSize = 32;
constexpr auto kPatience = std::chrono::seconds(20);

int faults = 0;

void Fault(const std::string& what)
{
    std::fprintf(stderr, "x11_window_check: %s\n", what.c_str());
    ++faults;
}

Atom Intern(Display* display, const char* name) { return XInternAtom(display, name, False); }

// The items of a 32-bit property (Xlib hands them over as longs); empty where there is none.
std::vector<unsigned long> Longs(Display* display, Window window, const char* name, Atom type)
{
    Atom actualType = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::vector<unsigned long> items;
    if (XGetWindowProperty(display, window, Intern(display, name), 0, 1 << 20, False, type, &actualType,
                           &format, &count, &after, &data)
            == Success
        && format == 32) {
        const auto* longs = reinterpret_cast<const unsigned long*>(data);
        items.assign(longs, longs + count);
    }
    if (data)
        XFree(data);
    return items;
}

std::string Title(Display* display, Window window)
{
    Atom actualType = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::string title;
    if (XGetWindowProperty(display, window, Intern(display, "_NET_WM_NAME"), 0, 1024, False,
                           Intern(display, "UTF8_STRING"), &actualType, &format, &count, &after, &data)
            == Success
        && format == 8)
        title.assign(reinterpret_cast<const char*>(data), count);
    if (data)
        XFree(data);
    return title;
}

bool Poll(const std::function<bool()>& done)
{
    for (const auto end = std::chrono::steady_clock::now() + kPatience;
         std::chrono::steady_clock::now() < end;) {
        if (done())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

// An EWMH window manager runs: the root names its check window, and that window names itself.
bool WindowManagerRuns(Display* display)
{
    const Window root = DefaultRootWindow(display);
    const auto check = Longs(display, root, "_NET_SUPPORTING_WM_CHECK", XA_WINDOW);
    return !check.empty() && Longs(display, check.front(), "_NET_SUPPORTING_WM_CHECK", XA_WINDOW) == check;
}

bool Viewable(Display* display, Window window)
{
    XWindowAttributes attributes{};
    return XGetWindowAttributes(display, window, &attributes) && attributes.map_state == IsViewable;
}

// The viewable window with this title anywhere in the tree (a window manager reparents it into its frame).
Window FindWindow(Display* display, Window parent, const std::string& title)
{
    Window root = None, up = None, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, parent, &root, &up, &children, &count))
        return None;
    Window found = None;
    for (unsigned i = 0; i < count && found == None; ++i)
        found = Title(display, children[i]) == title && Viewable(display, children[i])
            ? children[i]
            : FindWindow(display, children[i], title);
    if (children)
        XFree(children);
    return found;
}

void CheckSizeHints(Display* display, Window window)
{
    XWindowAttributes attributes{};
    XGetWindowAttributes(display, window, &attributes);
    if (attributes.width != kClientWidth || attributes.height != kClientHeight)
        Fault("the client area is " + std::to_string(attributes.width) + "x"
              + std::to_string(attributes.height) + ", not 568x411");
    XSizeHints hints{};
    long supplied = 0;
    if (!XGetWMNormalHints(display, window, &hints, &supplied) || !(hints.flags & PMinSize)
        || !(hints.flags & PMaxSize) || hints.min_width != kClientWidth || hints.max_width != kClientWidth
        || hints.min_height != kClientHeight || hints.max_height != kClientHeight)
        Fault("WM_NORMAL_HINTS do not fix the size at 568x411 (minimum = maximum), so it can be resized");
}

void CheckAllowedActions(Display* display, Window window)
{
    const auto allowed = Longs(display, window, "_NET_WM_ALLOWED_ACTIONS", XA_ATOM);
    const auto has = [&](const char* action) {
        return std::ranges::find(allowed, Intern(display, action)) != allowed.end();
    };
    for (const char* action :
         {"_NET_WM_ACTION_MINIMIZE", "_NET_WM_ACTION_MAXIMIZE_HORZ", "_NET_WM_ACTION_MAXIMIZE_VERT"})
        if (has(action))
            Fault(std::string("the window manager allows ") + action);
    if (!has("_NET_WM_ACTION_CLOSE"))
        Fault("the window manager does not allow _NET_WM_ACTION_CLOSE");
}

std::string Decimal(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

// The frame is the client area and the frame extents; it stands centred on the screen within a pixel.
void CheckCentred(Display* display, Window window, bool managed)
{
    const Window root = DefaultRootWindow(display);
    int x = 0, y = 0;
    Window child = None;
    XTranslateCoordinates(display, window, root, 0, 0, &x, &y, &child);
    std::vector<unsigned long> extents(4, 0); // left, right, top, bottom
    if (managed) {
        extents = Longs(display, window, "_NET_FRAME_EXTENTS", XA_CARDINAL);
        if (extents.size() != 4)
            return Fault("the window manager set no _NET_FRAME_EXTENTS");
    }
    const int left = x - static_cast<int>(extents[0]), top = y - static_cast<int>(extents[2]);
    const int width = kClientWidth + static_cast<int>(extents[0] + extents[1]);
    const int height = kClientHeight + static_cast<int>(extents[2] + extents[3]);
    const double wantLeft = (DisplayWidth(display, DefaultScreen(display)) - width) / 2.0;
    const double wantTop = (DisplayHeight(display, DefaultScreen(display)) - height) / 2.0;
    const std::string frame = std::to_string(width) + "x" + std::to_string(height) + " at "
        + std::to_string(left) + "," + std::to_string(top);
    if (std::abs(left - wantLeft) > 1 || std::abs(top - wantTop) > 1)
        Fault("the frame " + frame + " is not centred: it belongs at " + Decimal(wantLeft) + ","
              + Decimal(wantTop));
    else
        std::printf("frame %s, centred\n", frame.c_str());
}

// _NET_WM_ICON holds entries of width, height and ARGB pixels; the 32x32 one is the icon file.
void CheckIcon(Display* display, Window window, const char* iconFile)
{
    const QImage expected = QImage(QString::fromLocal8Bit(iconFile)).convertToFormat(QImage::Format_ARGB32);
    if (expected.size() != QSize(kIconSize, kIconSize))
        return Fault(std::string("cannot read a 32x32 icon from ") + iconFile);
    const auto icon = Longs(display, window, "_NET_WM_ICON", XA_CARDINAL);
    for (std::size_t at = 0; at + 2 <= icon.size(); at += 2 + icon[at] * icon[at + 1]) {
        if (icon[at] != kIconSize || icon[at + 1] != kIconSize
            || at + 2 + kIconSize * kIconSize > icon.size())
            continue;
        int differing = 0;
        for (int y = 0; y < kIconSize; ++y)
            for (int x = 0; x < kIconSize; ++x)
                differing += static_cast<QRgb>(icon[at + 2 + y * kIconSize + x] & 0xffffffffUL)
                    != expected.pixel(x, y);
        if (differing)
            Fault("the 32x32 _NET_WM_ICON differs from " + std::string(iconFile) + " in "
                  + std::to_string(differing) + " pixels");
        return;
    }
    Fault("_NET_WM_ICON has no 32x32 entry");
}

void SendClientMessage(Display* display, Window to, Window about, const char* type, long mask, long data0,
                       long data1)
{
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = about;
    event.xclient.message_type = Intern(display, type);
    event.xclient.format = 32;
    event.xclient.data.l[0] = data0;
    event.xclient.data.l[1] = data1;
    XSendEvent(display, to, False, mask, &event);
    XSync(display, False);
}

// The server's time now, as a click would carry it: the time stamp of a property change.
Time ServerTime(Display* display)
{
    const Window probe = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    XSelectInput(display, probe, PropertyChangeMask);
    XChangeProperty(display, probe, XA_WM_NAME, XA_STRING, 8, PropModeAppend, nullptr, 0);
    XEvent event{};
    XWindowEvent(display, probe, PropertyChangeMask, &event);
    XDestroyWindow(display, probe);
    return event.xproperty.time;
}

// As the close box does: the window manager is asked to close the window and asks the program in turn;
// without one the program is asked directly.
void Close(Display* display, Window window, bool managed)
{
    const auto now = static_cast<long>(ServerTime(display));
    if (managed) // from a pager (2), that is from the user
        SendClientMessage(display, DefaultRootWindow(display), window, "_NET_CLOSE_WINDOW",
                          SubstructureNotifyMask | SubstructureRedirectMask, now, 2);
    else
        SendClientMessage(display, window, window, "WM_PROTOCOLS", NoEventMask,
                          static_cast<long>(Intern(display, "WM_DELETE_WINDOW")), now);
}

int CheckWindow(Display* display, const std::string& title, const char* iconFile, bool managed)
{
    Window window = None;
    // A managed window is ready once the window manager has put its frame and actions on it.
    const bool shown = Poll([&] {
        window = FindWindow(display, DefaultRootWindow(display), title);
        return window != None
            && (!managed
                || (!Longs(display, window, "_NET_FRAME_EXTENTS", XA_CARDINAL).empty()
                    && !Longs(display, window, "_NET_WM_ALLOWED_ACTIONS", XA_ATOM).empty()));
    });
    if (!shown) {
        Fault("no " + std::string(managed ? "managed " : "") + "window titled " + title + " appeared");
        return 1;
    }
    CheckSizeHints(display, window);
    if (managed)
        CheckAllowedActions(display, window);
    CheckCentred(display, window, managed);
    CheckIcon(display, window, iconFile);
    Close(display, window, managed);
    return faults ? 1 : 0;
}

// The client area stands at x,y within a pixel; it may get there a while after the window appears.
int CheckPlaced(Display* display, const std::string& title, int x, int y)
{
    Window window = None;
    int atX = 0, atY = 0;
    const bool there = Poll([&] {
        window = FindWindow(display, DefaultRootWindow(display), title);
        Window child = None;
        return window != None
            && XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &atX, &atY, &child)
            && std::abs(atX - x) <= 1 && std::abs(atY - y) <= 1;
    });
    if (window == None) {
        Fault("no window titled " + title + " appeared");
        return 1;
    }
    if (!there)
        Fault("the client area is at " + std::to_string(atX) + "," + std::to_string(atY) + ", not at "
              + std::to_string(x) + "," + std::to_string(y));
    else
        std::printf("client area at %d,%d\n", atX, atY);
    Close(display, window, false);
    return faults ? 1 : 0;
}

} // namespace

int main(int argc, char* argv[])
{
    const bool awaitWm = argc == 2 && std::strcmp(argv[1], "await-wm") == 0;
    const bool close = argc == 3 && std::strcmp(argv[1], "close") == 0;
    const bool window = argc == 5 && std::strcmp(argv[1], "window") == 0
        && (std::strcmp(argv[4], "managed") == 0 || std::strcmp(argv[4], "bare") == 0);
    const bool placed = argc == 5 && std::strcmp(argv[1], "placed") == 0;
    if (!awaitWm && !close && !window && !placed) {
        std::fprintf(stderr,
                     "usage: x11_window_check await-wm | window TITLE ICON.png managed|bare | close WINDOW-ID"
                     " | placed TITLE X Y\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        Fault("cannot open the display");
        return 1;
    }
    // Windows come and go while the tree is searched; a vanished one is simply not the one sought.
    XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    int status = 0;
    if (awaitWm) {
        if (!Poll([&] { return WindowManagerRuns(display); })) {
            Fault("no window manager came up (no live _NET_SUPPORTING_WM_CHECK on the root)");
            status = 1;
        }
    } else if (placed) {
        status = CheckPlaced(display, argv[2], std::atoi(argv[3]), std::atoi(argv[4]));
    } else if (close) {
        Close(display, static_cast<Window>(std::strtoul(argv[2], nullptr, 0)), false);
    } else {
        status = CheckWindow(display, argv[2], argv[3], std::strcmp(argv[4], "managed") == 0);
    }
    XCloseDisplay(display);
    return status;
}
