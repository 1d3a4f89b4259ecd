#!/usr/bin/env bash
# phonetale-tool play --record / --check: a console run recorded as a scene test replays clean;
# a test whose written answer no longer matches fails with the file and line of the command, and
# a command that no longer works fails too.
set -u
tool="$1/phonetale-tool"
assets="$2/assets"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

printf '# Cate asks for the address\ninit\noptions 20102\nselect 20102 500205\nflags\n' |
    "$tool" play --content "$assets" --record "$dir/scene.scene" >"$dir/out" 2>"$dir/err" || fail "record: $(cat "$dir/err")"
grep -q '^# Cate asks for the address$' "$dir/scene.scene" || fail "the comment is not kept: $(cat "$dir/scene.scene")"
grep -q '^options 20102$' "$dir/scene.scene" || fail "the command is not written"
[ "$(grep -c '^> ' "$dir/scene.scene")" = 2 ] || fail "two answers expected: $(cat "$dir/scene.scene")"
# The recorded answers are the ones printed.
[ "$(grep '^> ' "$dir/scene.scene" | cut -c3-)" = "$(cat "$dir/out")" ] || fail "recorded answers differ from the printed ones"

"$tool" play --content "$assets" --check "$dir/scene.scene" >"$dir/out" 2>"$dir/err" || fail "a fresh recording does not check: $(cat "$dir/err")"
grep -q "4 commands, all answers as written" "$dir/out" || fail "$(cat "$dir/out")"

# A changed answer: reported at the command's line with both answers, exit 1.
sed 's/^> \[500205,500208\]$/> [500205]/' "$dir/scene.scene" >"$dir/changed.scene"
"$tool" play --content "$assets" --check "$dir/changed.scene" >"$dir/out" 2>"$dir/err"
[ $? = 1 ] || fail "a changed answer should exit 1"
grep -q "changed.scene:3: 'options 20102' answered" "$dir/err" || fail "no line of the difference: $(cat "$dir/err")"
grep -q '  > \[500205\]' "$dir/err" || fail "the expected answer is not shown: $(cat "$dir/err")"

# A command that fails (a node not offered) fails the test.
printf 'init\nselect 20102 1\n' >"$dir/broken.scene"
"$tool" play --content "$assets" --check "$dir/broken.scene" >"$dir/out" 2>"$dir/err"
[ $? = 1 ] || fail "a failing command should exit 1"
grep -q "broken.scene:2: 'select 20102 1' failed" "$dir/err" || fail "$(cat "$dir/err")"

# The two options exclude each other; a missing file is a usage error.
"$tool" play --content "$assets" --record "$dir/a" --check "$dir/scene.scene" </dev/null >/dev/null 2>&1
[ $? = 2 ] || fail "--record with --check should be a usage error"
"$tool" play --content "$assets" --check "$dir/missing.scene" >/dev/null 2>&1
[ $? = 2 ] || fail "a missing scene file should be a usage error"
echo "scene tests: ok"
