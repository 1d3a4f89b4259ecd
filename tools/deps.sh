#!/usr/bin/env bash
# Installs the system packages the build, the game and the tests need, if any is missing.
# Debian 12; uses sudo when not root. Safe to run again: it does nothing when all are present.
set -euo pipefail

PACKAGES=(cmake g++ ninja-build pkg-config libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev
          libfreetype-dev libharfbuzz-dev libunibreak-dev libfontconfig-dev libphysfs-dev
          libsqlite3-dev nlohmann-json3-dev libprotobuf-dev protobuf-compiler
          libhowardhinnant-date-dev libgtest-dev libgmock-dev libbenchmark-dev fonts-noto-cjk)

missing=()
for package in "${PACKAGES[@]}" "$@"; do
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
