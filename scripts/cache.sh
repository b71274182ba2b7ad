# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Moravel developers
# The per-machine cache (the cross-built Qt, the fresh root's packages): sourced by the scripts.
# shellcheck shell=bash

# Prints the cache folder, made if need be: MORAVEL_CACHE when set, else /var/cache/moravel when
# writable, else the user's own cache. Fails, saying so, when the folder cannot be written.
moravel_cache() {
  local dir
  if [[ -n ${MORAVEL_CACHE:-} ]]; then
    dir=$MORAVEL_CACHE
  elif mkdir -p /var/cache/moravel 2>/dev/null && [[ -w /var/cache/moravel ]]; then
    dir=/var/cache/moravel
  else
    dir=${XDG_CACHE_HOME:-$HOME/.cache}/moravel
  fi
  if ! mkdir -p "$dir" 2>/dev/null || [[ ! -w $dir ]]; then
    echo "moravel: cannot write the cache folder $dir; set MORAVEL_CACHE to a writable folder" >&2
    return 1
  fi
  echo "$dir"
}
