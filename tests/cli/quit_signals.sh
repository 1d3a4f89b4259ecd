#!/usr/bin/env bash
# SIGTERM and SIGINT end the game promptly with what it holds saved: a headless game on the home
# screen, whose script then waits on its input, ends within its grace time, and the store holds
# the very state the game had (its last save time included, which a still screen commits lazily).
set -euo pipefail
build="$1"
build="$(cd "$build" && pwd)"
work="$(mktemp -d)"
trap 'exec 3>&- 2>/dev/null; rm -rf "$work"' EXIT

stored_save() {
    python3 -c "import sqlite3,sys; c=sqlite3.connect(sys.argv[1]); assert c.execute('PRAGMA quick_check').fetchone()[0]=='ok'; print(c.execute(\"SELECT value FROM prefs WHERE key='Save'\").fetchone()[0])" \
        "$work/data/prefs.sqlite3"
}

for signal in TERM INT; do
    rm -rf "$work/data" "$work/script" "$work/out"
    mkdir -p "$work/data"
    python3 - "$work/data/prefs.sqlite3" <<'PY'
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
db.execute("CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value)")
db.execute("INSERT INTO prefs VALUES ('Save', 'CgFBEAIYASoCCALgAwHoAwG4BAo=')")
db.commit()
PY
    mkfifo "$work/script"
    "$build/phonetale" --headless --seed 1 --data-dir "$work/data" --script - <"$work/script" >"$work/out" 2>/dev/null &
    pid=$!
    exec 3>"$work/script"
    # Two seconds of the home screen (it saves every frame after the first second), then the state.
    printf 'frames 120\ndump state\n' >&3
    for _ in $(seq 100); do grep -q PlayerName "$work/out" && break; sleep 0.05; done
    start=$(date +%s%N)
    kill -s "$signal" "$pid"
    for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.05; done
    if kill -0 "$pid" 2>/dev/null; then kill -9 "$pid"; echo "SIG$signal did not end the game"; exit 1; fi
    status=0
    wait "$pid" || status=$?
    elapsed=$(( ($(date +%s%N) - start) / 1000000 ))
    exec 3>&-
    [ "$elapsed" -lt 5000 ] || { echo "SIG$signal took $elapsed ms"; exit 1; }
    [ "$status" -ne 0 ] || { echo "SIG$signal: the run reported success"; exit 1; }
    shown="$(grep -o '"SaveTime":[0-9]*' "$work/out")"
    saved="$(stored_save | "$build/phonetale-tool" save decode | grep -o '"SaveTime":[0-9]*')"
    [ "$shown" = "$saved" ] || { echo "SIG$signal: the game had $shown, the store has $saved"; exit 1; }
done
echo ok
