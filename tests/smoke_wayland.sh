#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Moravel developers
# Starts sway on its headless backend, then, on a session bus of its own, moravel on it as a
# Wayland client, which smoke_wayland.py finds where the compositor put it, types into with wtype,
# reads over AT-SPI and ends with «Выход».   smoke_wayland.sh MORAVEL
set -euo pipefail
moravel=$1
here=$(dirname "$0")
# sway refuses to run as root: then it runs as a system user of its own, made here once with
# useradd.
tools=(sway:sway wtype:wtype dbus-run-session:dbus-daemon)
((EUID == 0)) && tools+=(useradd:passwd)
for tool in "${tools[@]}"; do
  command -v "${tool%:*}" >/dev/null ||
    { echo "smoke_wayland: ${tool%:*} is missing; install the Debian package ${tool#*:}"; exit 1; }
done

user="moravel-test"
as_user=()
if ((EUID == 0)); then
  id -u "$user" >/dev/null 2>&1 ||
    useradd --system --no-create-home --home-dir /nonexistent --shell /usr/sbin/nologin "$user" 2>/dev/null ||
    id -u "$user" >/dev/null # made meanwhile by a run beside this one
  as_user=(setpriv "--reuid=$user" "--regid=$user" --clear-groups)
fi

work=$(mktemp -d)
sway_pid=
keyboard_pid=
# shellcheck disable=SC2317 # run by the trap, which shellcheck 0.9 does not follow here
cleanup() {
  [[ -n $keyboard_pid ]] && kill "$keyboard_pid" 2>/dev/null
  [[ -n $sway_pid ]] && kill "$sway_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
# The compositor's runtime folder, its own and private, as a login session's would be.
runtime=$work/runtime
mkdir -m 0700 "$runtime"
((EUID == 0)) && chown "$user:" "$runtime"
printf '%s\n' 'xwayland disable' 'output HEADLESS-1 resolution 1024x768' >"$work/sway.config"
chmod 0644 "$work/sway.config"
chmod 0755 "$work"

# Drawn by pixman, in memory: no GPU and no input device needed.
"${as_user[@]}" env -i PATH=/usr/bin:/bin XDG_RUNTIME_DIR="$runtime" WLR_BACKENDS=headless \
  WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman sway -c "$work/sway.config" >"$work/sway.log" 2>&1 &
sway_pid=$!
# The first of the given paths that is a socket, or nothing.
first_socket() {
  local candidate
  for candidate in "$@"; do
    [[ -S $candidate ]] && { echo "$candidate"; return; }
  done
  return 0
}

socket=
for _ in $(seq 100); do
  socket=$(first_socket "$runtime"/wayland-[0-9])
  [[ -n $socket ]] && break
  kill -0 "$sway_pid" 2>/dev/null || break
  sleep 0.1
done
if [[ -z $socket ]]; then
  sed 's/^/  sway: /' "$work/sway.log" | tail -n 20
  echo "smoke_wayland: sway did not start"
  exit 1
fi

# The clients run as the caller and name the compositor's socket by its full path.
mkdir -m 0700 "$work/client"
export WAYLAND_DISPLAY=$socket XDG_RUNTIME_DIR=$work/client
unset DISPLAY
# A keyboard for the whole check, there before the program starts: without one the seat has no
# keyboard between two runs of wtype, the program lets its own go, and the first keys of the next
# run could come before it has taken a new one.
wtype -s 600000 &
keyboard_pid=$!
keyboard=
for _ in $(seq 100); do
  ipc=$(first_socket "$runtime"/sway-ipc.*.sock)
  [[ -n $ipc ]] && swaymsg -s "$ipc" -t get_inputs | grep -q '"type": "keyboard"' && keyboard=yes && break
  sleep 0.1
done
[[ -n $keyboard ]] || { echo "smoke_wayland: sway shows no keyboard from wtype"; exit 1; }
# smoke_wayland.py asks sway where it put the window.
export SWAYSOCK=$ipc
status=0
# The bus, and the accessibility bus it starts, keep their sockets in the runtime folder given.
timeout 60 dbus-run-session -- /usr/bin/python3 "$here/smoke_wayland.py" "$moravel" || status=$?
((status != 124)) || echo "smoke_wayland: the check took longer than 60 s"
if ! kill -0 "$sway_pid" 2>/dev/null; then
  echo "smoke_wayland: sway ended during the check"
  status=1
fi
exit "$status"
