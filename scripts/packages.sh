# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Moravel developers
# The Debian packages each command needs, in one place; sourced by the scripts beside it.
# shellcheck shell=bash disable=SC2034

# The Debian releases the scripts know (scripts/check-fresh makes a root of each), and what
# differs between them, named once by the release at hand.
releases=(bookworm trixie)
# shellcheck disable=SC1091 # the machine's own file
release=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
case $release in
  bookworm)
    clang_runtime=libclang-rt-14-dev
    liberation_fonts=fonts-liberation2
    # Its lintian (2.116) is older than the packaging, which Debian 13's lintian checks in full:
    # it knows Debian policy up to 4.6.2 (debian/control follows 4.7.2, Debian 13's), and calls
    # the override of a tag it does not have, appstream-metadata-validation-failed, alien.
    lintian_suppressed=(newer-standards-version alien-tag)
    # Its dpkg-buildflags (1.21) has no stackclash or branch feature, and its hardening-check
    # looks for no branch protection.
    branch_hardening=false
    ;;
  trixie)
    clang_runtime=libclang-rt-19-dev
    # fonts-liberation2 is a transitional package there.
    liberation_fonts=fonts-liberation
    lintian_suppressed=()
    # hardening=+all has its stackclash and branch features, and hardening-check looks for the
    # branch protection of AArch64.
    branch_hardening=true
    ;;
  *)
    echo "moravel: the scripts know Debian 12 (bookworm) and Debian 13 (trixie), not '${release:-this system}'" >&2
    return 1
    ;;
esac
# The architecture the package is built for and what differs between architectures, named once
# by it as dpkg-architecture tells it: the machine's own, or the one DEB_HOST_ARCH names when set
# (as dpkg-buildpackage --host-arch and scripts/check-arm64's cross build set it). dpkg-architecture
# comes with dpkg-dev: the scripts that read these facts install it, then call architecture_facts.
architecture_facts() {
  # dpkg-architecture is perl, which warns of a LANG whose locale is not installed.
  local query=(env LC_ALL=C dpkg-architecture ${DEB_HOST_ARCH:+-a "$DEB_HOST_ARCH"} -q)
  if ! host_arch=$("${query[@]}" DEB_HOST_ARCH) || ! host_multiarch=$("${query[@]}" DEB_HOST_MULTIARCH); then
    echo "moravel: dpkg-architecture (Debian's dpkg-dev) cannot name the architecture" >&2
    return 1
  fi
  # The flags of hardening=+all whose effect hardening-check cannot confirm in the program
  # (scripts/check-built), and the checks of hardening-check that cannot apply; stack clash
  # probes show in large frames only.
  hardening_flags=(-D_FORTIFY_SOURCE=2)
  hardening_unchecked=()
  # The steps of scripts/test that cannot apply on this architecture, each as NAME:WHY.
  steps_left_out=()
  case $host_arch in
    amd64)
      # Fortify: the only guardable calls left (memcpy, memmove, memset, poll) have sizes the
      # compiler checks or cannot know, so no checking variant is linked. Control flow: Debian's
      # C library start files (Scrt1.o, crti.o) carry no CET marks, so the linker leaves the
      # program unmarked whatever it is compiled with. Branch protection is AArch64's.
      branch_flag=-fcf-protection
      hardening_unchecked+=(--nofortify --nocfprotection)
      if $branch_hardening; then hardening_unchecked+=(--nobranchprotection); fi
      ;;
    arm64)
      # BTI and PAC marks, which Debian's arm64 start files carry too, so that hardening-check
      # finds them in the program; its control flow check is amd64's CET.
      branch_flag=-mbranch-protection=standard
      hardening_unchecked+=(--nocfprotection)
      steps_left_out=("windows:Debian's Wine for arm64 cannot run the x86-64 programs of the Windows build"
        "arm64:the package step builds and checks the arm64 package natively here")
      ;;
    *)
      echo "moravel: the scripts know amd64 and arm64, not '$host_arch'" >&2
      return 1
      ;;
  esac
  if $branch_hardening; then hardening_flags+=(-fstack-clash-protection "$branch_flag"); fi
}
if command -v dpkg-architecture >/dev/null; then architecture_facts || return 1; fi
# The release and architecture the arm64 step (scripts/check-arm64) builds for and tests on:
# Debian 13, which Raspberry Pi OS now follows.
arm64_release=trixie

build_packages=(cmake make g++ qt6-base-dev libxcb1-dev fonts-dejavu-core unicode-data)
# scripts/lint: git lists the files it checks.
lint_packages=(git shellcheck clang-format)
# The sans fonts desktops default to, by fontconfig's family, each with the package that brings it
# (family:package): tst_captions and bench/startup-count measure under each, found by fontconfig,
# and name the package of one that is missing.
desktop_fonts=("DejaVu Sans:fonts-dejavu-core" "Liberation Sans:$liberation_fonts" "Noto Sans:fonts-noto-core"
  "Cantarell:fonts-cantarell")
desktop_font_packages=("${desktop_fonts[@]#*:}")
# The tests check the captions under the desktop fonts, each found by fontconfig's fc-match;
# smoke_wayland makes its unprivileged user with passwd's useradd; windows_resource reads the
# manifest with xmllint.
test_packages=("${build_packages[@]}" xvfb libx11-dev metacity dbus-daemon desktop-file-utils appstream man-db
  binutils-mingw-w64-x86-64 libxml2-utils clang "$clang_runtime" locales at-spi2-core python3-pyatspi
  fontconfig "${desktop_font_packages[@]}" sway wtype grim qt6-wayland
  x11-xserver-utils x11-utils xdotool xauth passwd)
# The C library's locales the form's suites run under.
test_locales=(ru_RU.UTF-8 ar_SA.UTF-8)
# bench/: Google Benchmark; scripts/bench counts under valgrind's callgrind; bench/startup runs
# on a private X server, and bench/startup-count there under callgrind, once a desktop font,
# each made fontconfig's sans-serif in turn.
bench_packages=("${build_packages[@]}" libbenchmark-dev valgrind xvfb libx11-dev fontconfig
  "${desktop_font_packages[@]}")
# scripts/screenshot: the release on a private X server under metacity, typed into with
# xdotool, cut out with ImageMagick.
screenshot_packages=("${build_packages[@]}" xvfb x11-utils xdotool imagemagick metacity dbus-daemon)
# scripts/package: debian/control's Build-Depends (dpkg-buildpackage checks them) and its tools.
package_packages=("${build_packages[@]}" build-essential debhelper dpkg-dev)
# scripts/check-package: git to clone the tree, lintian, hardening-check from devscripts, man for
# the manual page; piuparts and fresh roots by mmdebstrap, the program started there under Xvfb
# and the package's autopkgtest run there; appstreamcli to see what lintian's AppStream check found.
release_packages=("${package_packages[@]}" git lintian devscripts man-db locales piuparts mmdebstrap
  xvfb x11-utils autopkgtest appstream)
# scripts/windows: MinGW-w64, Debian's Qt host tools and the source unpacker for the cross Qt;
# Wine with its fonts on a private X server, and the host's X11 and Qt (through pkg-config) for
# the close-box helper, xdotool to type into the window and xclip to read its fields back through
# the clipboard; icoutils and xmllint read the exe's icon group and manifest back; msitools'
# wixl and msibuild for the installer, osslsigncode to sign, and for the tests openssl (a
# throwaway certificate) and Python's YAML for the winget manifest.
windows_packages=(cmake ninja-build g++-mingw-w64-x86-64-posix qt6-base-dev-tools dpkg-dev unicode-data
  wine wine64 fonts-wine xvfb x11-utils xdotool xclip g++ pkg-config libx11-dev qt6-base-dev icoutils
  libxml2-utils wixl msitools osslsigncode openssl python3-yaml)
# scripts/web: Debian's emscripten for the module, the host build of the page's tools (its markup
# from the form's table, the icon scaler), node for the tests (npm brings puppeteer-core and
# axe-core), headless Chromium and Firefox ESR to drive the page, python's http.server as a plain
# static host, and WebKit: WebKitGTK's WebDriver with its MiniBrowser (webkit2gtk-driver, so
# named in Debian 12 and 13) on a private Xvfb.
web_packages=("${build_packages[@]}" emscripten nodejs chromium firefox-esr python3 webkit2gtk-driver xvfb)
# WebKit prefers the language of the C library's locale: the page's tests prefer these two.
web_locales=(ru_RU.UTF-8 en_US.UTF-8)
# A node that brings its own npm (as NodeSource's does) conflicts with Debian's npm package.
command -v npm >/dev/null || web_packages+=(npm)
# scripts/check-arm64: the roots by mmdebstrap, arm64's run there under qemu-user (Debian's
# qemu-user-static, registered by binfmt-support, checked by arch-test); an X server for the
# program's start there, the package's autopkgtest, git and dpkg-source for the trees.
arm64_packages=(mmdebstrap qemu-user-static binfmt-support arch-test xvfb x11-utils autopkgtest git dpkg-dev)
# scripts/check-fresh: the fresh roots, git to clone into them, and an X server with xwininfo to
# see scripts/run's window there, pkill to close it.
fresh_packages=(mmdebstrap git xvfb x11-utils procps)
