#!/usr/bin/env bash
# Takes the screenshots that the desktop metadata shows from the game itself, headless, into
# dist/screenshots/ (720x1280, the window's shape). Run after a build: tools/screenshots.sh [BUILD]
set -euo pipefail
cd "$(dirname "$0")/.."
game="$(cd "${1:-build}" && pwd)/phonetale"
out="$(pwd)/dist/screenshots"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"

onboarding() { # NAME: a new player's name and first avatar, then the home screen's first seconds
    printf 'frames 2\ntap Loading.NameInput\ntype Loading.NameInput %s\nframes 1\n' "$1"
    printf 'tap Loading.NameConfirmButton\nframes 30\ntap Loading.AvatarConfirmButton\nseconds 2\n'
}

{
    onboarding Mia
    echo "screenshot $out/newsfeed-en.png"
    echo "tap Main.MessageButton"
    echo "seconds 1"
    echo "screenshot $out/messages-en.png"
    echo "tap Canvas/UIController/MessageList/TalkLayer/ScrollView/ListRoot/Conversation20102"
    echo "seconds 1"
    echo "tap Canvas/UIController/Message/ChatArea/OptionLayout/OptionContent/Option0"
    echo "seconds 15"
    echo "screenshot $out/chat-en.png"
} >"$work/en.script"
LC_ALL= LANGUAGE= LANG=en_US.UTF-8 "$game" --headless --seed 1 --size 720x1280 --data-dir "$work/en" \
    --script "$work/en.script" >/dev/null

{
    onboarding 小明
    echo "screenshot $out/newsfeed-zh.png"
} >"$work/zh.script"
LC_ALL= LANGUAGE= LANG=zh_TW.UTF-8 "$game" --headless --seed 1 --size 720x1280 --data-dir "$work/zh" \
    --script "$work/zh.script" >/dev/null
ls "$out"
