# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Moravel developers
# The Debian packages each command needs, in one place; sourced by the scripts beside it.
# shellcheck shell=bash disable=SC2034

# What differs between the Debian releases the scripts know, named once by the release at hand.
# shellcheck disable=SC1091 # the machine's own file
release=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
case $release in
  bookworm)
    clang_runtime=libclang-rt-14-dev
    liberation_fonts=fonts-liberation2
    ;;
  trixie)
    clang_runtime=libclang-rt-19-dev
    # fonts-liberation2 is a transitional package there.
    liberation_fonts=fonts-liberation
    ;;
  *)
    echo "moravel: the scripts know Debian 12 (bookworm) and Debian 13 (trixie), not '${release:-this system}'" >&2
    return 1
    ;;
esac
build_packages=(cmake make g++ qt6-base-dev libxcb1-dev fonts-dejavu-core unicode-data)
# scripts/lint: git lists the files it checks.
lint_packages=(git shellcheck clang-format)
# The tests check the captions under the fonts desktops default to, DejaVu Sans among them;
# smoke_wayland makes its unprivileged user with passwd's useradd.
test_packages=("${build_packages[@]}" xvfb libx11-dev metacity dbus-daemon desktop-file-utils appstream man-db
  binutils-mingw-w64-x86-64 clang "$clang_runtime" locales at-spi2-core python3-pyatspi
  "$liberation_fonts" fonts-noto-core fonts-cantarell sway wtype grim qt6-wayland
  x11-xserver-utils x11-utils xdotool xauth passwd)
# The C library's locales the form's suites run under.
test_locales=(ru_RU.UTF-8 ar_SA.UTF-8)
# bench/: Google Benchmark; scripts/bench counts under valgrind's callgrind; bench/startup runs
# on a private X server, and bench/startup-count there under callgrind, once a desktop font,
# each made fontconfig's sans-serif in turn.
bench_packages=("${build_packages[@]}" libbenchmark-dev valgrind xvfb libx11-dev fontconfig
  "$liberation_fonts" fonts-noto-core fonts-cantarell)
# docs/make-screenshot: the release on a private X server under metacity, typed into with
# xdotool, cut out with ImageMagick.
screenshot_packages=("${build_packages[@]}" xvfb x11-utils xdotool imagemagick metacity dbus-daemon)
# scripts/package: debian/control's Build-Depends (dpkg-buildpackage checks them) and its tools.
package_packages=("${build_packages[@]}" build-essential debhelper dpkg-dev)
# scripts/check-package: git to clone the tree, lintian, hardening-check from devscripts, man for
# the manual page; piuparts and fresh roots by mmdebstrap, the program started there under Xvfb.
release_packages=("${package_packages[@]}" git lintian devscripts man-db locales piuparts mmdebstrap
  xvfb x11-utils)
# scripts/windows: MinGW-w64, Debian's Qt host tools and the source unpacker for the cross Qt;
# Wine with its fonts on a private X server, and the host's X11 and Qt (through pkg-config) for
# the close-box helper.
windows_packages=(cmake ninja-build g++-mingw-w64-x86-64-posix qt6-base-dev-tools dpkg-dev unicode-data
  wine wine64 fonts-wine xvfb x11-utils g++ pkg-config libx11-dev qt6-base-dev)
# scripts/web: Debian's emscripten and Qt host tools for the browser's Qt, the host build of the
# icon scaler, node for the tests (npm brings puppeteer-core), headless Chromium to drive the page.
web_packages=("${build_packages[@]}" ninja-build emscripten qt6-base-dev-tools dpkg-dev patch pkg-config
  nodejs chromium)
# A node that brings its own npm (as NodeSource's does) conflicts with Debian's npm package.
command -v npm >/dev/null || web_packages+=(npm)
# scripts/check-fresh: the fresh root, git to clone into it, and an X server with xwininfo to
# see scripts/run's window there.
fresh_packages=(mmdebstrap git xvfb x11-utils)
