// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Moravel developers

// Connects to the X server and to the Wayland compositor the toolkit would take, and leaves again.
#include "platform/display_probe.h"

#include <xcb/xcb.h>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace {

std::string environment(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

// The value after the last `option` (also spelt with two dashes), as the toolkit reads its arguments.
std::string optionValue(std::span<char* const> arguments, std::string_view option)
{
    std::string value;
    for (std::size_t i = 1; i + 1 < arguments.size(); ++i) {
        std::string_view argument = arguments[i];
        if (argument.starts_with("--"))
            argument.remove_prefix(1);
        if (argument == option)
            value = arguments[++i];
    }
    return value;
}

// Standard error goes nowhere while it lives.
class StderrSilenced {
public:
    StderrSilenced() : saved_(::dup(STDERR_FILENO))
    {
        const int nowhere = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (nowhere >= 0) {
            ::dup2(nowhere, STDERR_FILENO);
            ::close(nowhere);
        }
    }
    ~StderrSilenced()
    {
        if (saved_ >= 0) {
            ::dup2(saved_, STDERR_FILENO);
            ::close(saved_);
        }
    }
    StderrSilenced(const StderrSilenced&) = delete;
    StderrSilenced& operator=(const StderrSilenced&) = delete;

private:
    const int saved_;
};

bool x11Reachable(const std::string& display)
{
    // libxcb writes a refusing server's reason there; the program says what is wrong in a line of its own.
    const StderrSilenced silenced;
    xcb_connection_t* const connection = xcb_connect(display.empty() ? nullptr : display.c_str(), nullptr);
    const bool reachable = !xcb_connection_has_error(connection);
    xcb_disconnect(connection);
    return reachable;
}

// As libwayland finds the compositor's socket: WAYLAND_DISPLAY (wayland-0 unless set), a path or a
// name in XDG_RUNTIME_DIR.
std::string waylandSocket()
{
    std::string path = environment("WAYLAND_DISPLAY");
    if (path.empty())
        path = "wayland-0";
    return path.front() == '/' ? path : environment("XDG_RUNTIME_DIR") + "/" + path;
}

// WAYLAND_SOCKET hands over a connection already made.
bool waylandReachable()
{
    if (!environment("WAYLAND_SOCKET").empty())
        return true;
    const std::string path = waylandSocket();
    sockaddr_un address{};
    if (path.size() >= sizeof address.sun_path)
        return false;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (socket < 0)
        return false;
    const bool reachable =
        ::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::close(socket);
    return reachable;
}

// The platforms the toolkit tries in turn: "a;b", each with options after a colon.
std::vector<std::string> platformsToTry(std::span<char* const> arguments)
{
    std::string named = optionValue(arguments, "-platform");
    if (named.empty())
        named = environment("QT_QPA_PLATFORM");
    if (named.empty()) // the toolkit's own choice
        named = !environment("WAYLAND_DISPLAY").empty() || environment("XDG_SESSION_TYPE") == "wayland"
            ? "wayland;xcb"
            : "xcb";
    std::vector<std::string> platforms;
    for (std::size_t start = 0; start <= named.size();) {
        const std::size_t end = std::min(named.find(';', start), named.size());
        const std::string entry = named.substr(start, end - start);
        platforms.push_back(entry.substr(0, entry.find(':')));
        start = end + 1;
    }
    return platforms;
}

} // namespace

namespace platform {

bool DisplayReachable(std::span<char* const> arguments)
{
    for (const std::string& name : platformsToTry(arguments)) {
        if (name == "xcb"                     ? x11Reachable(optionValue(arguments, "-display"))
                : name.starts_with("wayland") ? waylandReachable()
                                              : !name.empty())
            return true;
    }
    return false;
}

std::string NoDisplayLine(std::span<char* const> arguments)
{
    const std::string display = [&] {
        std::string named = optionValue(arguments, "-display");
        return named.empty() ? environment("DISPLAY") : named;
    }();
    const std::string waylandDisplay = environment("WAYLAND_DISPLAY");
    const std::string path = waylandSocket();
    const bool socketThere = ::access(path.c_str(), F_OK) == 0;
    std::string language = environment("LC_ALL");
    if (language.empty())
        language = environment("LC_MESSAGES");
    if (language.empty())
        language = environment("LANG");
    const bool russian = language.starts_with("ru");
    const auto words = [russian](std::string ru, std::string en) { return russian ? ru : en; };
    std::string x11 = words("переменная DISPLAY не задана", "DISPLAY is not set");
    if (!display.empty())
        x11 = words("X-сервер " + display + " не отвечает", "the X server " + display + " does not answer");
    std::string wayland = words("переменная WAYLAND_DISPLAY не задана", "WAYLAND_DISPLAY is not set");
    if (!waylandDisplay.empty() && socketThere)
        wayland = words("сокет Wayland " + path + " не отвечает",
                        "the Wayland socket " + path + " does not answer");
    else if (!waylandDisplay.empty())
        wayland = words("сокета Wayland " + path + " нет", "the Wayland socket " + path + " does not exist");
    return words("moravel: нет дисплея, чтобы открыть окно: " + x11 + " и " + wayland,
                 "moravel: no display to open the window on: " + x11 + " and " + wayland);
}

} // namespace platform
