#!/usr/bin/env bash
# Installs the system packages of one or more groups, if any is missing. Debian 12; uses sudo
# when not root. Safe to run again: it does nothing when all are present.
#   tools/deps.sh build   what building and running the game needs (./play)
#   tools/deps.sh test    the build's, plus the test frameworks, the packaging checks and lint (./test)
#   tools/deps.sh lint    the pinned formatter and Python (tools/lint.sh, also a test case)
# Other words are taken as package names.
set -euo pipefail

BUILD=(cmake g++ ninja-build pkg-config libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev
       libfreetype-dev libharfbuzz-dev libunibreak-dev libfontconfig-dev libphysfs-dev
       libsqlite3-dev nlohmann-json3-dev libprotobuf-dev protobuf-compiler
       libhowardhinnant-date-dev fonts-noto-cjk libespeak-ng-dev espeak-ng-data)
# Test frameworks; the validators of the desktop entry and the metadata; what building and
# unpacking the Debian package needs (dpkg-shlibdeps is in dpkg-dev and reads `file`).
TEST=(libgtest-dev libgmock-dev libbenchmark-dev desktop-file-utils appstream dpkg-dev file
      xvfb x11-utils python3-fonttools
      fakeroot)
LINT=(clang-format-14 python3)

wanted=()
[ $# -eq 0 ] && set -- build
for word in "$@"; do
    case "$word" in
    build) wanted+=("${BUILD[@]}") ;;
    test) wanted+=("${BUILD[@]}" "${TEST[@]}" "${LINT[@]}") ;;
    lint) wanted+=("${LINT[@]}") ;;
    *) wanted+=("$word") ;;
    esac
done

missing=()
for package in "${wanted[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}" >&2
SUDO=()
[ "$(id -u)" -ne 0 ] && SUDO=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${SUDO[@]}" apt-get update -qq
"${SUDO[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
