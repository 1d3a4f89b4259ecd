#!/usr/bin/env bash
# The story's content is generated from tools/story/: the committed tables, scripts, STORY.md
# and warm playthrough must be exactly what the source builds, so an edit made by hand to a
# generated file (or a source change committed without its output) fails here. The build runs
# into a scratch folder and leaves the project untouched.
set -u
src="$2"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
command -v python3 >/dev/null || fail "python3 is needed to build the story source"

python3 "$src/tools/story/build.py" --out "$dir/out" >"$dir/build.log" 2>&1 || fail "build: $(tail -5 "$dir/build.log")"
cmp -s "$dir/out/SourceMap.json" "$src/assets/SourceMap.json" ||
  fail "assets/SourceMap.json differs from what tools/story generates (run tools/story/build.py)"
for part in CSV MessageJson; do
  diff -r "$dir/out/$part" "$src/assets/$part" >"$dir/diff" ||
    fail "assets/$part differs from what tools/story generates (run tools/story/build.py): $(head -20 "$dir/diff")"
done
cmp -s "$dir/out/STORY.md" "$src/assets/STORY.md" || fail "assets/STORY.md: $(diff "$dir/out/STORY.md" "$src/assets/STORY.md" | head -10)"
cmp -s "$dir/out/story_playthrough.cmds" "$src/tests/cli/story_playthrough.cmds" ||
  fail "tests/cli/story_playthrough.cmds: $(diff "$dir/out/story_playthrough.cmds" "$src/tests/cli/story_playthrough.cmds" | head -10)"

echo "story source: ok"
