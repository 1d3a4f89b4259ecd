#!/usr/bin/env bash
# The web build in headless Chromium (tests/web/browser_test.mjs), when it is there: the web
# build folder (build-web/, `cmake --preset web`), Chromium and the browser driver
# (playwright-core, installed into build-web/browser-test/ by `./test --web`). Otherwise the case
# is skipped (status 77) with the reason.
#   tests/web/browser.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build="$1"
source="$2"
web="${PHONETALE_WEB_BUILD:-$source/build-web}"
modules="$web/browser-test/node_modules"
chromium=/usr/lib/chromium/chromium
skip() {
    echo "web.browser: skipped: $* (./test --web installs and builds what it needs)"
    exit 77
}
[ -f "$web/phonetale.html" ] && [ -f "$web/phonetale.wasm" ] || skip "no web build in $web"
[ -x "$chromium" ] || skip "Chromium is not installed"
command -v node >/dev/null || skip "Node is not installed"
[ -d "$modules/playwright-core" ] || skip "playwright-core is not in $modules"
# A web build older than the sources tests something else than what is checked in.
newer=$(find "$source/src" "$source/assets" "$source/tools/web" -newer "$web/phonetale.wasm" -type f -print -quit)
[ -z "$newer" ] || echo "web.browser: note: $newer is newer than the web build (cmake --build --preset web)"
echo "web.browser: testing $web"
# (the web preset's Node options are for Emscripten; the browser driver wants none)
unset NODE_OPTIONS
exec node "$source/tests/web/browser_test.mjs" --web "$web" --native "$build/phonetale" --modules "$modules" \
    --out "$build/web-shots"
