#!/usr/bin/env bash
# The game's real window on an X server of its own (Xvfb): its class is phonetale (what the
# desktop entry's StartupWMClass names), it carries the 256x256 app icon, and on a desktop set
# to twice the usual density (Xft.dpi 192, as a desktop at 200% sets it) it opens at twice
# 450x800, the same size in the hand. (-noreset: the X server keeps the resources set before the
# game connects.)
set -euo pipefail
build="$1"
game="$(cd "$build" && pwd)/phonetale"
work="$(mktemp -d)"
pids=()
cleanup() {
    stop
    rm -rf "$work"
}
trap cleanup EXIT

size=""
open_window() { # DPI: starts an X server and the game on it, checks the window, sets $size
    local dpi="$1"
    : >"$work/display"
    Xvfb -displayfd 3 -screen 0 2560x1800x24 -nolisten tcp -noreset 3>"$work/display" >/dev/null 2>&1 &
    pids+=($!)
    for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
    export DISPLAY=":$(cat "$work/display")"
    xprop -root -f RESOURCE_MANAGER 8s -set RESOURCE_MANAGER "Xft.dpi:	$dpi"
    # The desktop this runs on must not scale it: only the X server's resource decides.
    env -u GDK_SCALE SDL_VIDEODRIVER=x11 "$game" --data-dir "$work/data" >/dev/null 2>"$work/log" &
    pids+=($!)
    local id=""
    for _ in $(seq 150); do
        id="$(xwininfo -root -tree 2>/dev/null | awk '/"Phonetale"/ {print $1; exit}')"
        [ -n "$id" ] && xwininfo -id "$id" | grep -q 'Map State: IsViewable' && break
        id=""
        sleep 0.1
    done
    [ -n "$id" ] || { echo "no window at $dpi dpi"; cat "$work/log"; exit 1; }
    xprop -id "$id" WM_CLASS | grep -qF '= "phonetale", "phonetale"' ||
        { echo "at $dpi dpi: $(xprop -id "$id" WM_CLASS)"; exit 1; }
    xprop -len 16 -notype -id "$id" 32c _NET_WM_ICON | grep -qF '= 256, 256' ||
        { echo "at $dpi dpi: no 256x256 window icon"; exit 1; }
    size="$(xwininfo -id "$id" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}')"
    stop
}

stop() { # the game first (it quits on SIGTERM; killed if it does not), then its X server
    local index
    for ((index = ${#pids[@]} - 1; index >= 0; index--)); do
        kill "${pids[index]}" 2>/dev/null || true
        for _ in $(seq 50); do kill -0 "${pids[index]}" 2>/dev/null || break; sleep 0.1; done
        kill -9 "${pids[index]}" 2>/dev/null || true
        wait "${pids[index]}" 2>/dev/null || true
    done
    pids=()
}

open_window 96
[ "$size" = 450x800 ] || { echo "at 96 dpi the window is $size, not 450x800"; exit 1; }
open_window 192
[ "$size" = 900x1600 ] || { echo "at 192 dpi the window is $size, not 900x1600"; cat "$work/log"; exit 1; }
echo ok
