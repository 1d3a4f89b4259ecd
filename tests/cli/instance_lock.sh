#!/usr/bin/env bash
# One game per data folder: while a game runs on a folder, a second one on the same folder
# says so and exits 1 without touching the save; once the first has ended, the folder is free.
set -euo pipefail
build="$1"
game="$(cd "$build" && pwd)/phonetale"
work="$(mktemp -d)"
first=""
trap '[ -n "$first" ] && kill "$first" 2>/dev/null; rm -rf "$work"' EXIT

# The first game waits on its script, read from a pipe that stays open.
mkfifo "$work/script"
"$game" --headless --seed 1 --data-dir "$work/data" --script - <"$work/script" >/dev/null 2>&1 &
first=$!
exec 3>"$work/script"
for _ in $(seq 100); do
    if [ -e "$work/data/phonetale.lock" ] && ! flock -n "$work/data/phonetale.lock" true; then break; fi
    sleep 0.1
done
if flock -n "$work/data/phonetale.lock" true; then echo "the first game holds no lock"; exit 1; fi

status=0
printf 'frames 1\n' | "$game" --headless --seed 1 --data-dir "$work/data" --script - >/dev/null 2>"$work/err" ||
    status=$?
[ "$status" -eq 1 ] || { echo "a second game on the same folder exited $status"; exit 1; }
grep -q "already running with the data folder $work/data" "$work/err"

# Another folder is another game.
printf 'frames 1\n' | "$game" --headless --seed 1 --data-dir "$work/other" --script - >/dev/null 2>&1

exec 3>&-
wait "$first"
first=""
printf 'frames 1\n' | "$game" --headless --seed 1 --data-dir "$work/data" --script - >/dev/null 2>&1
echo ok
