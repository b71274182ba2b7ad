# The Debian packages each command needs, in one place.
# shellcheck disable=SC2034
build_packages=(cmake make g++ qt6-base-dev fonts-dejavu-core)
test_packages=("${build_packages[@]}" xvfb x11-utils libx11-dev desktop-file-utils appstream binutils-mingw-w64-x86-64)
# cpack -G DEB reads the linked libraries with file and dpkg-shlibdeps.
package_packages=("${build_packages[@]}" dpkg-dev file)
