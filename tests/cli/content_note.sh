#!/usr/bin/env bash
# The content's version beside the save: a game stores it with its save; started on other content
# the save still loads, with one log line saying so; `lint --against` names what a save refers to
# that the content no longer has (a post taken out of the tables), reading the database only.
set -u
build="$1"
source_dir="$2"
game="$build/phonetale"
tool="$build/phonetale-tool"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

cp -r "$source_dir/assets" "$work/content"
onboard='frames 2
tap Loading.NameInput
type Loading.NameInput Mia
tap Loading.NameConfirmButton
frames 30
tap Loading.AvatarConfirmButton
seconds 1.2
dump prefs'
printf '%s\n' "$onboard" | "$game" --headless --seed 1 --assets "$work/content" --data-dir "$work/data" --script - \
    >"$work/out" 2>"$work/err" || fail "onboarding: $(tail -5 "$work/err")"
grep -q '"SaveContent":"[0-9a-f]\{16\}"' "$work/out" || fail "no content version beside the save: $(cat "$work/out")"

# The same content: no word of a difference.
printf 'frames 3\n' | "$game" --headless --assets "$work/content" --data-dir "$work/data" --script - \
    >/dev/null 2>"$work/err" || fail "restart: $(tail -5 "$work/err")"
grep -q "made with other content" "$work/err" && fail "a difference reported for the same content"

# Other content (a text changed): the save loads all the same (home, not the onboarding), with one line.
sed -i 's/shared a new post/posted something new/' "$work/content/CSV/LocalizationText.csv"
printf 'frames 3\ndump stack\n' | "$game" --headless --assets "$work/content" --data-dir "$work/data" --script - \
    >"$work/out" 2>"$work/err" || fail "start on other content: $(tail -5 "$work/err")"
grep -q '"Main"' "$work/out" || fail "the save did not load on other content: $(cat "$work/out")"
[ "$(grep -c "made with other content" "$work/err")" = 1 ] || fail "one line expected: $(cat "$work/err")"

# lint --against: nothing stale on the content the save was made with...
"$tool" lint --content "$work/content" --no-pictures --against "$work/data/prefs.sqlite3" >"$work/lint" 2>&1 ||
    fail "lint --against on matching content: $(grep error "$work/lint" | head -5)"
# ...and the day-1 posts named once they are gone from the Post table.
first_post=$(grep -o '"ID":[0-9]*' <<<"$(printf 'frames 1\ndump state\n' | "$game" --headless --assets "$work/content" --data-dir "$work/data" --script - 2>/dev/null)" | head -1 | cut -d: -f2)
[ -n "$first_post" ] || fail "no post in the save"
grep -v "^$first_post," "$work/content/CSV/Post.csv" >"$work/Post.csv" && mv "$work/Post.csv" "$work/content/CSV/Post.csv"
before=$(sha256sum "$work/data/prefs.sqlite3")
"$tool" lint --content "$work/content" --no-pictures --against "$work/data/prefs.sqlite3" >"$work/lint" 2>&1
[ $? = 1 ] || fail "a stale post should be an error"
grep -q "prefs.sqlite3 Save.*post $first_post is not in the Post table" "$work/lint" || fail "$(grep -i "post $first_post" "$work/lint" | head -3)"
[ "$(sha256sum "$work/data/prefs.sqlite3")" = "$before" ] || fail "lint --against changed the database"
echo "content note: ok"
