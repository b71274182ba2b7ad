#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Moravel developers
# scripts/check-arm64 runs arm64 programs through binfmt_misc and qemu-user: where binfmt_misc is
# not mounted it mounts it, saying so, or fails naming the mount; where no arm64 emulator is
# registered, or arm64 programs still do not run, it fails naming the packages to install; in
# each case before making any root.
# Usage: SCRIPT SOURCE_DIR
# shellcheck source=tests/scripts/lib.sh
source "$(dirname "$0")/lib.sh"
check=$clone/scripts/check-arm64
sudo_works
stub mmdebstrap "exit 1"
# emulation MOUNTED ENABLED RUNS: the state of binfmt_misc and qemu-user the stand-ins tell.
emulation() {
  stub mountpoint "$([[ $1 == yes ]] || echo 'exit 1')"
  stub update-binfmts "[[ \$1 == --display ]] && { [[ $2 == yes ]] && echo 'qemu-aarch64 (enabled):'; exit 0; }; exit 1"
  stub arch-test "$([[ $3 == yes ]] || echo 'exit 1')"
}

# case MOUNTED ENABLED RUNS MOUNT_FAILS
for row in "no  no  no  fails" "no  yes no  works" "yes no  yes works" "yes yes no  works"; do
  read -r mounted enabled runs mount_result <<<"$row"
  fresh_case "binfmt_misc mounted: $mounted, arm64 emulator registered: $enabled, arm64 runs: $runs, mount $mount_result"
  emulation "$mounted" "$enabled" "$runs"
  stub mount "$([[ $mount_result == works ]] || echo 'exit 32')"
  as_caller env MORAVEL_CACHE="$tmp/cache" "$check"
  expect "fails" failed_with_status
  expect "makes no root" not_called mmdebstrap
  if [[ $mounted == no && $mount_result == fails ]]; then
    expect "names the mount" said "mount it (mount -t binfmt_misc binfmt_misc /proc/sys/fs/binfmt_misc)"
    continue
  fi
  [[ $mounted == no ]] && expect "says it mounted binfmt_misc" said "binfmt_misc was not mounted: mounted it"
  [[ $mounted == yes ]] && expect "mounts nothing" not_called mount
  expect "names the packages" said "install the Debian packages qemu-user-static and binfmt-support"
done

fresh_case "binfmt_misc mounted, the emulator registered, arm64 programs run"
emulation yes yes yes
as_caller env MORAVEL_CACHE="$tmp/cache" "$check"
expect "says so" said "binfmt_misc is mounted on /proc/sys/fs/binfmt_misc and runs arm64 programs under qemu-user"
expect "finds nothing to install" lacks "install the Debian packages"

finish
