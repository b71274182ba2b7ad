// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Moravel developers

// Asks an EWMH window manager for the frame before the window maps: _NET_REQUEST_FRAME_EXTENTS,
// answered by the window manager setting _NET_FRAME_EXTENTS on the window.
#include "platform/frame_extents.h"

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

Atoms InternAtoms(xcb_connection_t* c)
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
std::vector<std::uint32_t> Property(xcb_connection_t* c, xcb_window_t window, xcb_atom_t name,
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
bool WindowManagerAnswers(xcb_connection_t* c, xcb_window_t root, const Atoms& atoms)
{
    const auto check = Property(c, root, atoms[SupportingWmCheck], XCB_ATOM_WINDOW);
    if (check.empty() || Property(c, check.front(), atoms[SupportingWmCheck], XCB_ATOM_WINDOW) != check)
        return false;
    const auto supported = Property(c, root, atoms[Supported], XCB_ATOM_ATOM);
    return std::ranges::find(supported, atoms[RequestFrameExtents]) != supported.end();
}

// Waits until `atom` gets a new value on `window`, or the time is up.
bool AwaitNewValue(xcb_connection_t* c, xcb_window_t window, xcb_atom_t atom)
{
    const auto deadline = std::chrono::steady_clock::now() + kAnswerTime;
    pollfd socket{xcb_get_file_descriptor(c), POLLIN, 0};
    for (;;) {
        while (const Reply<xcb_generic_event_t> event{xcb_poll_for_event(c)}) {
            if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY)
                continue;
            const auto* change = reinterpret_cast<const xcb_property_notify_event_t*>(event.get());
            if (change->window == window && change->atom == atom && change->state == XCB_PROPERTY_NEW_VALUE)
                return true;
        }
        const auto left =
            std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
        if (left <= 0 || xcb_connection_has_error(c))
            return false;
        poll(&socket, 1, static_cast<int>(left));
    }
}

} // namespace

namespace platform {

std::optional<QMargins> FrameExtents(const QWidget& window)
{
    if (!qGuiApp->nativeInterface<QNativeInterface::QX11Application>())
        return std::nullopt;
    // A connection of its own, so that the toolkit's event reader does not take the answer; it goes to
    // the display DISPLAY names, and a window that display does not hold gets no answer.
    const Connection connection(xcb_connect(nullptr, nullptr));
    xcb_connection_t* const c = connection.get();
    if (xcb_connection_has_error(c))
        return std::nullopt;
    const auto id = static_cast<xcb_window_t>(window.winId());
    const Reply<xcb_get_geometry_reply_t> geometry(
        xcb_get_geometry_reply(c, xcb_get_geometry(c, id), nullptr));
    if (!geometry)
        return std::nullopt;
    const Atoms atoms = InternAtoms(c);
    if (!WindowManagerAnswers(c, geometry->root, atoms))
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
    if (!AwaitNewValue(c, id, atoms[FrameExtentsName]))
        return std::nullopt;

    // Left, right, top, bottom, in the screen's pixels.
    const auto extents = Property(c, id, atoms[FrameExtentsName], XCB_ATOM_CARDINAL);
    if (extents.size() != 4)
        return std::nullopt;
    const qreal ratio = window.devicePixelRatioF();
    const auto logical = [ratio](std::uint32_t pixels) { return qRound(pixels / ratio); };
    return QMargins(logical(extents[0]), logical(extents[2]), logical(extents[1]), logical(extents[3]));
}

} // namespace platform
