#!/usr/bin/env bash
# `cmake --install` to a prefix, the prefix moved elsewhere, and the moved game started headless
# to the home screen: it finds its content beside its own folder, not at the install path nor
# in the source tree.
set -euo pipefail
build="$1"
here="$(cd "$(dirname "$0")" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

cmake --install "$build" --prefix "$work/first" >/dev/null
mv "$work/first" "$work/moved"
game="$work/moved/bin/phonetale"
test -x "$work/moved/bin/phonetale-tool"
test -f "$work/moved/share/phonetale/CSV/LocalizationText.csv"
"$game" --headless --data-dir "$work/data" --script "$here/to_home.script" >"$work/out" 2>"$work/err" ||
    { cat "$work/err"; exit 1; }
grep -qF '["Main", "Newsfeed"]' "$work/out" || { cat "$work/out"; exit 1; }
grep -qF "Content from $work/moved/share/phonetale" "$work/err" || { cat "$work/err"; exit 1; }
echo ok
