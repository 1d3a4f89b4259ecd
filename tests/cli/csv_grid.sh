#!/usr/bin/env bash
# phonetale-tool csv grid: the cell grid of a file as JSON, absent cells as null.
set -euo pipefail
build=$1
tool="$build/phonetale-tool"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# Quoted commas, a doubled quote, a short line and the final line end.
printf 'ID,Name\r\n1,"a,b"\r\n2,""\r\n3\r\n' > "$work/t.csv"
out=$("$tool" csv grid "$work/t.csv")
expected='{"width":3,"height":6,"lines":[["ID","Name",null],["1","a,b",null],["2","\"",null],["3",null,null],[null,null,null],[null,null,null]]}'
[ "$out" = "$expected" ] || fail "grid: got $out"

# Lone line feeds stay inside their line; a trailing comma adds an empty cell.
printf 'a\nb,\r\n"x""y"' > "$work/u.csv"
out=$("$tool" csv grid "$work/u.csv")
expected='{"width":5,"height":3,"lines":[["a","","b","",null],["x\"y",null,null,null,null],[null,null,null,null,null]]}'
[ "$out" = "$expected" ] || fail "lone line feed: got $out"

# A missing file: exit 2, one line on stderr, nothing on stdout.
set +e
out=$("$tool" csv grid "$work/missing.csv" 2>"$work/err")
status=$?
set -e
[ $status -eq 2 ] || fail "missing file exited $status"
[ -z "$out" ] || fail "missing file printed $out"
[ "$(wc -l < "$work/err")" -eq 1 ] || fail "missing file: stderr is not one line"

"$tool" csv grid --help | grep -q 'csv grid FILE' || fail "csv grid --help"
set +e
"$tool" csv grid 2>/dev/null
status=$?
set -e
[ $status -eq 2 ] || fail "no FILE exited $status"
echo ok
