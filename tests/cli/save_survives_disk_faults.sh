#!/usr/bin/env bash
# The player's save survives a data folder the game cannot write: on a disk that cannot grow
# and in a read-only folder the game still starts on the save (not at onboarding), tells the
# player once that progress cannot be saved, and leaves the file as it was.
set -euo pipefail
build="$1"
game="$(cd "$build" && pwd)/phonetale"
work="$(mktemp -d)"
chmod 755 "$work"
trap 'chmod -R u+w "$work" 2>/dev/null; rm -rf "$work"' EXIT

# A store holding a save: the player "A" on day 1.
save='CgFBEAIYASoCCALgAwHoAwG4BAo='
make_store() {
    mkdir -p "$1"
    python3 - "$1/prefs.sqlite3" "$save" <<'PY'
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
db.execute("PRAGMA journal_mode=WAL")
db.execute("CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value)")
db.execute("INSERT INTO prefs VALUES ('Save', ?)", (sys.argv[2],))
db.commit()
db.close()
PY
}
stored_save() {
    python3 -c "import sqlite3,sys; print(sqlite3.connect('file:'+sys.argv[1]+'?mode=ro', uri=True).execute(\"SELECT value FROM prefs WHERE key='Save'\").fetchone()[0])" "$1/prefs.sqlite3"
}
check_run() { # folder output
    grep -q '"PlayerName":"A"' "$2" || { echo "the save was not loaded:"; cat "$2"; exit 1; }
    grep -q '^\["Main", .*"TextPopup"\]$' "$2" || { echo "no notice:"; cat "$2"; exit 1; }
    [ "$(stored_save "$1")" = "$save" ] || { echo "the stored save changed"; exit 1; }
    if ls "$1" | grep -q corrupt; then echo "a healthy store was moved aside"; exit 1; fi
}
script=$'frames 90\ndump state\ndump stack\n'

# A disk that is full: no file may grow, so not even the WAL index can be made (the output
# goes through a pipe, since the limit holds for every file the game writes).
make_store "$work/full"
(ulimit -f 0; printf '%s' "$script" | "$game" --headless --seed 1 --data-dir "$work/full" --script - 2>&1) |
    cat >"$work/full.out"
check_run "$work/full" "$work/full.out"

# A read-only folder (root is not stopped by permissions, so the game runs as nobody then).
make_store "$work/ro"
if [ "$(id -u)" -eq 0 ]; then
    printf '%s' "$script" | setpriv --reuid=65534 --regid=65534 --clear-groups \
        "$game" --headless --seed 1 --data-dir "$work/ro" --script - >"$work/ro.out" 2>&1
else
    chmod a-w "$work/ro" "$work/ro/prefs.sqlite3"
    printf '%s' "$script" | "$game" --headless --seed 1 --data-dir "$work/ro" --script - >"$work/ro.out" 2>&1
fi
check_run "$work/ro" "$work/ro.out"
echo ok
