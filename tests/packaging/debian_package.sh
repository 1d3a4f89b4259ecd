#!/usr/bin/env bash
# The Debian package: cpack -G DEB from this build, installed with dpkg into a throw-away root
# (dpkg --root under fakeroot: no chroot and no container; the package's libraries come from
# this machine), started headless to the home screen from there, then removed: nothing it
# installed is left behind.
set -euo pipefail
build="$1"
here="$(cd "$(dirname "$0")" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

(cd "$work" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/package" >"$work/cpack.log") ||
    { cat "$work/cpack.log"; exit 1; }
deb=("$work"/package/phonetale_*.deb)
[ ${#deb[@]} -eq 1 ] && [ -f "${deb[0]}" ] || { echo "no package: ${deb[*]}"; exit 1; }
depends="$(dpkg-deb -f "${deb[0]}" Depends)"
for needed in libsdl2-2.0-0 libsqlite3-0 libphysfs1 fonts-noto-cjk; do
    grep -q "$needed" <<<"$depends" || { echo "Depends lacks $needed: $depends"; exit 1; }
done
[ "$(dpkg-deb -f "${deb[0]}" Section)" = games ]

root="$work/root"
mkdir -p "$root/var/lib/dpkg/updates" "$root/var/lib/dpkg/info" "$root/var/log"
touch "$root/var/lib/dpkg/status"
dpkg_root() {
    fakeroot dpkg --root="$root" --log="$root/var/log/dpkg.log" --force-not-root --force-depends "$@"
}
dpkg_root -i "${deb[0]}" >"$work/dpkg.log" 2>&1 || { cat "$work/dpkg.log"; exit 1; }
test -x "$root/usr/bin/phonetale"
test -f "$root/usr/share/man/man6/phonetale.6.gz"
ls "$root"/usr/share/applications/*.desktop >/dev/null

"$root/usr/bin/phonetale" --headless --data-dir "$work/data" --script "$here/to_home.script" \
    >"$work/out" 2>"$work/err" || { cat "$work/err"; exit 1; }
grep -qF '["Main", "Newsfeed"]' "$work/out" || { cat "$work/out"; exit 1; }
grep -qF "Content from $root/usr/share/phonetale" "$work/err" || { cat "$work/err"; exit 1; }

dpkg_root --purge phonetale >>"$work/dpkg.log" 2>&1 || { cat "$work/dpkg.log"; exit 1; }
left="$(find "$root" -path "$root/var" -prune -o -type f -print)"
[ -z "$left" ] || { echo "left behind after removal:"; echo "$left"; exit 1; }
echo ok
