// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Moravel developers

// Asks an EWMH window manager for the frame before the window maps: _NET_REQUEST_FRAME_EXTENTS,
// answered by the window manager setting _NET_FRAME_EXTENTS on the window; and hears that property
// when a window manager sets it only once the window is mapped.
#include "platform/frame_extents.h"

#include "platform/frame_margins.h"

#include <QAbstractNativeEventFilter>
#include <QGuiApplication>
#include <QWidget>

#include <xcb/xcb.h>

#include <poll.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

namespace {

// Metacity answers in some 45 ms, openbox in 2 (more on a busy machine); one that never answers must
// not hold up the start for long.
constexpr std::chrono::milliseconds kAnswerTime{500};

struct Disconnect {
    void operator()(xcb_connection_t* connection) const { xcb_disconnect(connection); }
};
using Connection = std::unique_ptr<xcb_connection_t, Disconnect>;

struct Free {
    void operator()(void* reply) const { std::free(reply); }
};
template <typename T> using Reply = std::unique_ptr<T, Free>;

enum Name { SupportingWmCheck, Supported, RequestFrameExtents, FrameExtentsName, NameCount };
constexpr std::array<const char*, NameCount> kNames = {"_NET_SUPPORTING_WM_CHECK", "_NET_SUPPORTED",
                                                       "_NET_REQUEST_FRAME_EXTENTS", "_NET_FRAME_EXTENTS"};
using Atoms = std::array<xcb_atom_t, NameCount>;

Atoms internAtoms(xcb_connection_t* c)
{
    std::array<xcb_intern_atom_cookie_t, NameCount> cookies{};
    for (std::size_t i = 0; i < NameCount; ++i)
        cookies[i] = xcb_intern_atom(c, false, static_cast<std::uint16_t>(std::strlen(kNames[i])), kNames[i]);
    Atoms atoms{};
    for (std::size_t i = 0; i < NameCount; ++i) {
        const Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(c, cookies[i], nullptr));
        atoms[i] = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    }
    return atoms;
}

// The 32-bit items of a property of `window`; empty where it has none of that type.
std::vector<std::uint32_t> propertyOf(xcb_connection_t* c, xcb_window_t window, xcb_atom_t name,
                                      xcb_atom_t type)
{
    const Reply<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(c, xcb_get_property(c, false, window, name, type, 0, 1024), nullptr));
    if (!reply || reply->format != 32)
        return {};
    const auto* items = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
    return {items, items + xcb_get_property_value_length(reply.get()) / 4};
}

// A window manager runs (its check window names itself, as a live one's does) and answers the request.
bool windowManagerAnswers(xcb_connection_t* c, xcb_window_t root, const Atoms& atoms)
{
    const auto check = propertyOf(c, root, atoms[SupportingWmCheck], XCB_ATOM_WINDOW);
    if (check.empty() || propertyOf(c, check.front(), atoms[SupportingWmCheck], XCB_ATOM_WINDOW) != check)
        return false;
    const auto supported = propertyOf(c, root, atoms[Supported], XCB_ATOM_ATOM);
    return std::ranges::find(supported, atoms[RequestFrameExtents]) != supported.end();
}

// Waits until `atom` gets a new value on `window`, or the time is up. Every event is weighed against the
// deadline: a window manager that floods the window with other changes must not hold up the start.
bool awaitNewValue(xcb_connection_t* c, xcb_window_t window, xcb_atom_t atom)
{
    const auto deadline = std::chrono::steady_clock::now() + kAnswerTime;
    pollfd socket{xcb_get_file_descriptor(c), POLLIN, 0};
    for (;;) {
        const auto left =
            std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
        if (left <= 0 || xcb_connection_has_error(c))
            return false;
        const Reply<xcb_generic_event_t> event{xcb_poll_for_event(c)};
        if (!event) {
            poll(&socket, 1, static_cast<int>(left));
            continue;
        }
        if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY)
            continue;
        const auto* change = reinterpret_cast<const xcb_property_notify_event_t*>(event.get());
        if (change->window == window && change->atom == atom && change->state == XCB_PROPERTY_NEW_VALUE)
            return true;
    }
}

// The frame `window` has now by its _NET_FRAME_EXTENTS, if they can be one.
std::optional<QMargins> statedFrame(xcb_connection_t* c, xcb_window_t window, xcb_atom_t frameExtents,
                                    const QWidget& widget)
{
    const Reply<xcb_get_geometry_reply_t> geometry(
        xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr));
    if (!geometry)
        return std::nullopt;
    const Reply<xcb_get_geometry_reply_t> root(
        xcb_get_geometry_reply(c, xcb_get_geometry(c, geometry->root), nullptr));
    if (!root)
        return std::nullopt;
    return platform::FrameMargins(propertyOf(c, window, frameExtents, XCB_ATOM_CARDINAL),
                                  QSize(root->width, root->height), widget.devicePixelRatioF());
}

// Watches the window on the toolkit's own connection until it is mapped, and then until a frame is
// told, if one is awaited. Until the window maps, that connection does not hear the window's property
// changes: it reads them on its own, and a window manager flooding the window while the frame is
// awaited would leave it a backlog to read through before the window can map; before mapping the
// toolkit needs none of them.
class FrameWatch : public QObject, public QAbstractNativeEventFilter {
public:
    FrameWatch(QWidget& window, xcb_connection_t* toolkit)
        : QObject(&window), window_(window), toolkit_(toolkit), id_(static_cast<xcb_window_t>(window.winId()))
    {
        const char* const name = kNames[FrameExtentsName];
        const Reply<xcb_intern_atom_reply_t> atom(xcb_intern_atom_reply(
            toolkit, xcb_intern_atom(toolkit, false, static_cast<std::uint16_t>(std::strlen(name)), name),
            nullptr));
        frameExtents_ = atom ? atom->atom : xcb_atom_t{XCB_ATOM_NONE};
        const Reply<xcb_get_window_attributes_reply_t> attributes(
            xcb_get_window_attributes_reply(toolkit, xcb_get_window_attributes(toolkit, id_), nullptr));
        events_ = attributes ? attributes->your_event_mask : 0;
        const std::uint32_t unheard = events_ & ~std::uint32_t{XCB_EVENT_MASK_PROPERTY_CHANGE};
        xcb_change_window_attributes(toolkit, id_, XCB_CW_EVENT_MASK, &unheard);
        xcb_flush(toolkit);
        qGuiApp->installNativeEventFilter(this);
    }
    ~FrameWatch() override { qGuiApp->removeNativeEventFilter(this); }
    FrameWatch(const FrameWatch&) = delete;
    FrameWatch& operator=(const FrameWatch&) = delete;

    void TellLate(std::function<void(QMargins)> told) { told_ = std::move(told); }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override
    {
        if (type != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        const auto kind = event->response_type & 0x7f;
        if (kind == XCB_MAP_NOTIFY && reinterpret_cast<const xcb_map_notify_event_t*>(event)->window == id_
            && !mapped_) {
            mapped_ = true;
            xcb_change_window_attributes(toolkit_, id_, XCB_CW_EVENT_MASK, &events_);
            xcb_flush(toolkit_);
            Look(); // it may have been set while unheard
        } else if (kind == XCB_PROPERTY_NOTIFY) {
            const auto* change = reinterpret_cast<const xcb_property_notify_event_t*>(event);
            if (mapped_ && change->window == id_ && change->atom == frameExtents_
                && change->state == XCB_PROPERTY_NEW_VALUE)
                Look();
        }
        return false;
    }

private:
    void Look()
    {
        if (!told_) {
            Done();
            return;
        }
        const auto frame = statedFrame(toolkit_, id_, frameExtents_, window_);
        if (!frame)
            return;
        // Outside the toolkit's event delivery, which is under way here.
        QMetaObject::invokeMethod(
            this, [told = std::move(told_), frame = *frame] { told(frame); }, Qt::QueuedConnection);
        told_ = nullptr;
        Done();
    }

    void Done()
    {
        qGuiApp->removeNativeEventFilter(this);
        deleteLater();
    }

    QWidget& window_;
    xcb_connection_t* const toolkit_;
    const xcb_window_t id_;
    xcb_atom_t frameExtents_ = XCB_ATOM_NONE;
    std::uint32_t events_ = 0;
    bool mapped_ = false;
    std::function<void(QMargins)> told_;
};

// The window manager's answer to _NET_REQUEST_FRAME_EXTENTS, on a connection of its own, so that the
// toolkit's event reader does not take the answer; it goes to the display DISPLAY names, and a window
// that display does not hold gets no answer.
std::optional<QMargins> askedFrame(const QWidget& window)
{
    const Connection connection(xcb_connect(nullptr, nullptr));
    xcb_connection_t* const c = connection.get();
    if (xcb_connection_has_error(c))
        return std::nullopt;
    const auto id = static_cast<xcb_window_t>(window.winId());
    const Reply<xcb_get_geometry_reply_t> geometry(
        xcb_get_geometry_reply(c, xcb_get_geometry(c, id), nullptr));
    if (!geometry)
        return std::nullopt;
    const Atoms atoms = internAtoms(c);
    if (!windowManagerAnswers(c, geometry->root, atoms))
        return std::nullopt;

    const std::uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_change_window_attributes(c, id, XCB_CW_EVENT_MASK, &events);
    xcb_client_message_event_t request{};
    request.response_type = XCB_CLIENT_MESSAGE;
    request.format = 32;
    request.window = id;
    request.type = atoms[RequestFrameExtents];
    xcb_send_event(c, false, geometry->root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&request));
    xcb_flush(c);
    if (!awaitNewValue(c, id, atoms[FrameExtentsName]))
        return std::nullopt;
    return statedFrame(c, id, atoms[FrameExtentsName], window);
}

} // namespace

namespace platform {

std::optional<QMargins> FrameExtents(QWidget& window, std::function<void(QMargins)> toldLate)
{
    // Qt's offscreen platform answers as X11 too, with no connection.
    auto* const x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection())
        return std::nullopt;
    auto* const watch = new FrameWatch(window, x11->connection()); // the window owns it
    const auto frame = askedFrame(window);
    if (!frame)
        watch->TellLate(std::move(toldLate));
    return frame;
}

} // namespace platform
