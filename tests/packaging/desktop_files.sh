#!/usr/bin/env bash
# The desktop integration as installed: the menu entry passes desktop-file-validate and names
# the executable, icon and window class that exist; the metadata passes appstreamcli (no
# network) and each screenshot it lists is one taken from the game, of the size it states; the
# icons are PNGs of their folder's size; the man pages carry every option of the --help texts.
set -euo pipefail
build="$1"
source="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cmake --install "$build" --prefix "$work/usr" >/dev/null
share="$work/usr/share"

desktop=("$share"/applications/*.desktop)
[ ${#desktop[@]} -eq 1 ] || { echo "expected one desktop entry: ${desktop[*]}"; exit 1; }
desktop-file-validate "${desktop[0]}"
id="$(basename "${desktop[0]}" .desktop)"
grep -qx 'Exec=phonetale' "${desktop[0]}"
grep -qx "Icon=$id" "${desktop[0]}"
grep -qx 'StartupWMClass=phonetale' "${desktop[0]}"
test -x "$work/usr/bin/phonetale"

metainfo="$share/metainfo/$id.metainfo.xml"
appstreamcli validate --no-net "$metainfo"
grep -qF "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo"
shots=0
while read -r width height file; do
    shot="$source/dist/screenshots/$file"
    test -f "$shot" || { echo "the metadata lists $file, which is not in dist/screenshots"; exit 1; }
    size="$(od -An -tu1 -j16 -N8 "$shot" | awk '{print $3*256+$4 "x" $7*256+$8}')"
    [ "$size" = "${width}x$height" ] || { echo "$file is $size, the metadata says ${width}x$height"; exit 1; }
    shots=$((shots + 1))
done < <(sed -n 's|.*<image type="source" width="\([0-9]*\)" height="\([0-9]*\)">.*/\([^/<]*\)</image>.*|\1 \2 \3|p' "$metainfo")
[ "$shots" -gt 0 ] || { echo "no screenshots in the metadata"; exit 1; }

for size in 16 24 32 48 64 128 256 512; do
    icon="$share/icons/hicolor/${size}x$size/apps/$id.png"
    actual="$(od -An -tu1 -j16 -N8 "$icon" | awk '{print $3*256+$4 "x" $7*256+$8}')"
    [ "$actual" = "${size}x$size" ] || { echo "$icon is $actual"; exit 1; }
done
test -s "$share/icons/hicolor/scalable/apps/$id.svg"

check_man() { # PAGE PROGRAM [ARGS]: every --option of the program's help is in the page
    local page="$1"
    shift
    zcat -f "$page"* >"$work/page"
    test -s "$work/page"
    for option in $("$@" --help | grep -oE -- '--[a-z][a-z-]*' | sort -u); do
        grep -qF -- "$(printf '%s' "$option" | sed 's/-/\\-/g')" "$work/page" ||
            { echo "$page lacks $option"; exit 1; }
    done
}
check_man "$share/man/man6/phonetale.6" "$work/usr/bin/phonetale"
check_man "$share/man/man1/phonetale-tool.1" "$work/usr/bin/phonetale-tool" lint
grep -q '^\.SS play$' "$work/page"
echo ok
