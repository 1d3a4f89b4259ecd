#!/usr/bin/env bash
# The window frame loop on SDL's offscreen video driver: it starts, paces itself near 60 frames
# a second, and quits cleanly when the system asks it to (SIGTERM becomes SDL's quit event).
set -euo pipefail
build="$1"
game="$(cd "$build" && pwd)/phonetale"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# SDL's offscreen video driver loads Mesa's software EGL (and D-Bus), which keep allocations
# they never free and are unloaded before the leak check, so their reports cannot be suppressed
# by name. Leak checking is off for this one process; the same engine code runs leak-checked in
# the headless tests.
ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" SDL_VIDEODRIVER=offscreen "$game" --windowed --gallery Gallery/Image --data-dir "$work/data" 2>"$work/err" &
pid=$!
# Start-up (SDL, assets, pictures) can be slow on a loaded machine: wait for it, then run.
for _ in $(seq 100); do
    grep -q "^INFO: Started" "$work/err" 2>/dev/null && break
    sleep 0.1
done
sleep 1.5
kill -TERM "$pid"
status=0
wait "$pid" || status=$?
[ "$status" -eq 0 ] || { echo "exit status $status"; cat "$work/err"; exit 1; }
grep -q "^INFO: Started (window" "$work/err"
frames=$(sed -n 's/^INFO: Quit after \([0-9]*\) frames.*/\1/p' "$work/err")
# Pacing: about 60 a second over the 1.5 s run; a wide band keeps loaded CI machines green.
[ -n "$frames" ] && [ "$frames" -ge 20 ] && [ "$frames" -le 150 ] || { echo "frames: '$frames'"; exit 1; }
test -s "$work/data/phonetale.log"
echo ok
