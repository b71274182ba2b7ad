// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Moravel developers

// A window manager as the worst of them behave: it claims EWMH support, keeps every window where
// it asks to be, draws no frame but states one in _NET_FRAME_EXTENTS, at once or only after mapping,
// whatever numbers it is given; or, deleting first, states it when a window is made and answers the
// request by deleting it and setting it again a while later. It may flood the window with property
// changes while the program waits for the frame, or move the window as a user dragging it would.
//   fake_wm at-once|after-map|both|deleting-first L,R,T,B [flood] [drag=X,Y]
// It prints "held MS at X,Y" when a window that asked for its frame is mapped, MS after asking,
// at X,Y, and "frame told" once it has set the extents after mapping.
#include <xcb/xcb.h>

#include <poll.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr auto kLateBy = std::chrono::milliseconds(200);
// Long enough that a program reading the property on hearing of its deletion finds none.
constexpr auto kDeletedFor = std::chrono::milliseconds(100);
constexpr auto kLongestFlood = std::chrono::seconds(3);

struct Options {
    bool atOnce = false;
    bool afterMap = false;
    bool deletingFirst = false;
    std::array<std::uint32_t, 4> extents{}; // as sent: a negative number is its 32-bit pattern
    bool flood = false;
    std::optional<std::array<std::uint32_t, 2>> drag;
};

std::optional<Options> Parse(int argc, char* argv[])
{
    if (argc < 3)
        return std::nullopt;
    Options options;
    const std::string_view answer = argv[1];
    options.atOnce = answer == "at-once" || answer == "both";
    options.afterMap = answer == "after-map" || answer == "both";
    options.deletingFirst = answer == "deleting-first";
    if (!options.atOnce && !options.afterMap && !options.deletingFirst)
        return std::nullopt;
    long long l = 0, r = 0, t = 0, b = 0;
    if (std::sscanf(argv[2], "%lld,%lld,%lld,%lld", &l, &r, &t, &b) != 4)
        return std::nullopt;
    options.extents = {static_cast<std::uint32_t>(l), static_cast<std::uint32_t>(r),
                       static_cast<std::uint32_t>(t), static_cast<std::uint32_t>(b)};
    for (int i = 3; i < argc; ++i) {
        int x = 0, y = 0;
        if (std::string_view(argv[i]) == "flood")
            options.flood = true;
        else if (std::sscanf(argv[i], "drag=%d,%d", &x, &y) == 2)
            options.drag = {{static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y)}};
        else
            return std::nullopt;
    }
    return options;
}

xcb_atom_t Atom(xcb_connection_t* c, const char* name)
{
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        c, xcb_intern_atom(c, false, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(reply);
    return atom;
}

class FakeWm {
public:
    FakeWm(xcb_connection_t* c, const Options& options) : c_(c), options_(options)
    {
        root_ = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
        frameExtents_ = Atom(c, "_NET_FRAME_EXTENTS");
        requestFrameExtents_ = Atom(c, "_NET_REQUEST_FRAME_EXTENTS");
    }

    bool Claim()
    {
        const std::uint32_t events =
            XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        if (xcb_generic_error_t* error = xcb_request_check(
                c_, xcb_change_window_attributes_checked(c_, root_, XCB_CW_EVENT_MASK, &events))) {
            std::free(error);
            return false;
        }
        const xcb_window_t check = xcb_generate_id(c_);
        xcb_create_window(c_, XCB_COPY_FROM_PARENT, check, root_, -1, -1, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
        const xcb_atom_t supportingCheck = Atom(c_, "_NET_SUPPORTING_WM_CHECK");
        for (xcb_window_t window : {root_, check})
            xcb_change_property(c_, XCB_PROP_MODE_REPLACE, window, supportingCheck, XCB_ATOM_WINDOW, 32, 1,
                                &check);
        const std::string name = "fake_wm";
        xcb_change_property(c_, XCB_PROP_MODE_REPLACE, check, Atom(c_, "_NET_WM_NAME"),
                            Atom(c_, "UTF8_STRING"), 8, static_cast<std::uint32_t>(name.size()), name.data());
        const std::array<xcb_atom_t, 4> supported = {Atom(c_, "_NET_SUPPORTED"), supportingCheck,
                                                     frameExtents_, requestFrameExtents_};
        xcb_change_property(c_, XCB_PROP_MODE_REPLACE, root_, supported[0], XCB_ATOM_ATOM, 32,
                            static_cast<std::uint32_t>(supported.size()), supported.data());
        xcb_flush(c_);
        return true;
    }

    void Run()
    {
        pollfd socket{xcb_get_file_descriptor(c_), POLLIN, 0};
        for (;;) {
            while (xcb_generic_event_t* event = xcb_poll_for_event(c_)) {
                Handle(event);
                std::free(event);
            }
            if (xcb_connection_has_error(c_))
                return;
            if (flooding_ && Clock::now() < floodUntil_) {
                Flood();
                continue;
            }
            flooding_ = false;
            int wait = -1;
            if (Due(setAgainAt_, wait)) {
                SetExtents(client_);
                continue;
            }
            if (Due(tellAt_, wait)) {
                TellLate();
                continue;
            }
            poll(&socket, 1, wait);
        }
    }

private:
    // Whether the time `at` has come, and then it is cleared; else `wait`, in milliseconds (-1 for
    // none), is shortened to it.
    static bool Due(std::optional<Clock::time_point>& at, int& wait)
    {
        if (!at)
            return false;
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(*at - Clock::now()).count();
        if (left <= 0) {
            at.reset();
            return true;
        }
        wait = wait < 0 ? static_cast<int>(left) : std::min(wait, static_cast<int>(left));
        return false;
    }

    void Handle(const xcb_generic_event_t* event)
    {
        switch (event->response_type & 0x7f) {
        case XCB_CREATE_NOTIFY:
            if (options_.deletingFirst)
                SetExtents(reinterpret_cast<const xcb_create_notify_event_t*>(event)->window);
            break;
        case XCB_CLIENT_MESSAGE: {
            const auto* message = reinterpret_cast<const xcb_client_message_event_t*>(event);
            if (message->type != requestFrameExtents_)
                return;
            askedAt_ = Clock::now();
            client_ = message->window;
            if (options_.atOnce)
                SetExtents(message->window);
            if (options_.deletingFirst) {
                xcb_delete_property(c_, message->window, frameExtents_);
                xcb_flush(c_);
                setAgainAt_ = Clock::now() + kDeletedFor;
            }
            if (options_.flood) {
                flooding_ = true;
                floodUntil_ = Clock::now() + kLongestFlood;
            }
            break;
        }
        case XCB_MAP_REQUEST: {
            const auto* request = reinterpret_cast<const xcb_map_request_event_t*>(event);
            flooding_ = false;
            xcb_map_window(c_, request->window);
            xcb_flush(c_);
            if (askedAt_ && request->window == client_) {
                const auto held =
                    std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - *askedAt_);
                xcb_get_geometry_reply_t* geometry =
                    xcb_get_geometry_reply(c_, xcb_get_geometry(c_, request->window), nullptr);
                std::printf("held %lld at %d,%d\n", static_cast<long long>(held.count()),
                            geometry ? geometry->x : -1, geometry ? geometry->y : -1);
                std::free(geometry);
                std::fflush(stdout);
            }
            if (options_.afterMap) {
                client_ = request->window;
                tellAt_ = Clock::now() + kLateBy;
            }
            break;
        }
        case XCB_CONFIGURE_REQUEST: {
            // Kept where and as big as asked, as some window managers do.
            const auto* request = reinterpret_cast<const xcb_configure_request_event_t*>(event);
            std::array<std::uint32_t, 7> values{};
            std::size_t n = 0;
            const auto add = [&](std::uint16_t bit, std::uint32_t value) {
                if (request->value_mask & bit)
                    values[n++] = value;
            };
            add(XCB_CONFIG_WINDOW_X, static_cast<std::uint32_t>(request->x));
            add(XCB_CONFIG_WINDOW_Y, static_cast<std::uint32_t>(request->y));
            add(XCB_CONFIG_WINDOW_WIDTH, request->width);
            add(XCB_CONFIG_WINDOW_HEIGHT, request->height);
            add(XCB_CONFIG_WINDOW_BORDER_WIDTH, request->border_width);
            add(XCB_CONFIG_WINDOW_SIBLING, request->sibling);
            add(XCB_CONFIG_WINDOW_STACK_MODE, request->stack_mode);
            xcb_configure_window(c_, request->window, request->value_mask, values.data());
            xcb_flush(c_);
            break;
        }
        default: break;
        }
    }

    void SetExtents(xcb_window_t window)
    {
        xcb_change_property(c_, XCB_PROP_MODE_REPLACE, window, frameExtents_, XCB_ATOM_CARDINAL, 32, 4,
                            options_.extents.data());
        xcb_flush(c_);
    }

    // A burst of changes to other properties of the window, each a PropertyNotify to its listeners:
    // rotating them makes one for each property at every turn.
    void Flood()
    {
        if (floodAtoms_.empty()) {
            for (int i = 0; i < 64; ++i) {
                floodAtoms_.push_back(Atom(c_, ("_MORAVEL_FLOOD_" + std::to_string(i)).c_str()));
                xcb_change_property(c_, XCB_PROP_MODE_REPLACE, client_, floodAtoms_.back(), XCB_ATOM_CARDINAL,
                                    32, 1, &i);
            }
        }
        for (int i = 0; i < 64; ++i)
            xcb_rotate_properties(c_, client_, static_cast<std::uint16_t>(floodAtoms_.size()), 1,
                                  floodAtoms_.data());
        xcb_flush(c_);
    }

    void TellLate()
    {
        if (options_.drag) {
            xcb_configure_window(c_, client_, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y,
                                 options_.drag->data());
            Sync();
        }
        SetExtents(client_);
        std::printf("frame told\n");
        std::fflush(stdout);
    }

    void Sync() { std::free(xcb_get_input_focus_reply(c_, xcb_get_input_focus(c_), nullptr)); }

    xcb_connection_t* const c_;
    const Options options_;
    xcb_window_t root_ = XCB_WINDOW_NONE;
    xcb_atom_t frameExtents_ = XCB_ATOM_NONE, requestFrameExtents_ = XCB_ATOM_NONE;
    std::vector<xcb_atom_t> floodAtoms_;
    xcb_window_t client_ = XCB_WINDOW_NONE;
    std::optional<Clock::time_point> askedAt_, tellAt_, setAgainAt_;
    bool flooding_ = false;
    Clock::time_point floodUntil_;
};

} // namespace

int main(int argc, char* argv[])
{
    const auto options = Parse(argc, argv);
    if (!options) {
        std::fprintf(stderr,
                     "usage: fake_wm at-once|after-map|both|deleting-first L,R,T,B [flood] [drag=X,Y]\n");
        return 2;
    }
    xcb_connection_t* const c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) {
        std::fprintf(stderr, "fake_wm: cannot open the display\n");
        return 1;
    }
    FakeWm wm(c, *options);
    if (!wm.Claim()) {
        std::fprintf(stderr, "fake_wm: another window manager runs\n");
        return 1;
    }
    wm.Run();
    xcb_disconnect(c);
    return 0;
}
