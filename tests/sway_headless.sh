# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Moravel developers
# Sourced: start_sway OUTPUTS CONFIG_LINE... starts sway on its headless backend with OUTPUTS outputs
# (HEADLESS-1, HEADLESS-2, ...) and the given configuration, then points the caller's Wayland
# clients and swaymsg at it. It leaves the compositor's pid in sway_pid, its runtime folder in
# runtime and its log in $work/sway.log; sway_cleanup ends it and removes the folder. Needs
# scripts/lib.sh sourced first.
# shellcheck shell=bash

sway_pid=
work=
runtime=

# shellcheck disable=SC2317 # run by the callers' traps, which shellcheck 0.9 does not follow here
sway_cleanup() {
  [[ -n $sway_pid ]] && kill "$sway_pid" 2>/dev/null
  [[ -n $work ]] && rm -rf "$work"
}

# The first of the given paths that is a socket, or nothing.
first_socket() {
  local candidate
  for candidate in "$@"; do
    [[ -S $candidate ]] && { echo "$candidate"; return; }
  done
  return 0
}

# Whether sway has made both its sockets (in the caller's socket and ipc) or has ended.
sway_listens() {
  socket=$(first_socket "$runtime"/wayland-[0-9])
  ipc=$(first_socket "$runtime"/sway-ipc.*.sock)
  [[ -n $socket && -n $ipc ]] || gone "$sway_pid"
}

start_sway() {
  local outputs=$1
  shift
  # sway refuses to run as root: then it runs as a system user of its own, made here once.
  local user="moravel-test" as_user=()
  if ((EUID == 0)); then
    need_tools sway:sway useradd:passwd
    id -u "$user" >/dev/null 2>&1 ||
      useradd --system --no-create-home --home-dir /nonexistent --shell /usr/sbin/nologin "$user" 2>/dev/null ||
      id -u "$user" >/dev/null # made meanwhile by a run beside this one
    as_user=(setpriv "--reuid=$user" "--regid=$user" --clear-groups)
  fi

  work=$(mktemp -d)
  # The compositor's runtime folder, its own and private, as a login session's would be.
  runtime=$work/runtime
  mkdir -m 0700 "$runtime"
  ((EUID == 0)) && chown "$user:" "$runtime"
  printf '%s\n' "$@" >"$work/sway.config"
  chmod 0644 "$work/sway.config"
  chmod 0755 "$work"

  # Drawn by pixman, in memory: no GPU and no input device needed.
  "${as_user[@]}" env -i PATH=/usr/bin:/bin XDG_RUNTIME_DIR="$runtime" WLR_BACKENDS=headless \
    WLR_HEADLESS_OUTPUTS="$outputs" WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman \
    sway -c "$work/sway.config" >"$work/sway.log" 2>&1 &
  sway_pid=$!
  local socket="" ipc=""
  wait_until 10 sway_listens || true
  if [[ -z $socket || -z $ipc ]]; then
    sed 's/^/  sway: /' "$work/sway.log" | tail -n 20
    return 1
  fi

  # The clients run as the caller and name the compositor's socket by its full path.
  mkdir -m 0700 "$work/client"
  export WAYLAND_DISPLAY=$socket SWAYSOCK=$ipc XDG_RUNTIME_DIR=$work/client
  unset DISPLAY
}
