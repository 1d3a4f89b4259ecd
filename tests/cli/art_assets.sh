#!/usr/bin/env bash
# The pictures and sounds that code and screen templates name by fixed paths are all shipped,
# as real PNG / OGG files, with the onboarding's avatar page templates: each folder's Default, the logos, the twelve player avatars, the
# sixteen achievement icons, every element of the desk and ending scenes, and the audio.
set -euo pipefail
source_dir=$2
assets="$source_dir/assets"
missing=0

need() {  # need PATH-WITHOUT-EXTENSION EXT
    local f="$assets/$1.$2"
    if [ ! -f "$f" ]; then
        echo "missing: $1.$2" >&2
        missing=$((missing + 1))
        return
    fi
    case $2 in
    png) [ "$(head -c 8 "$f" | od -An -tx1 | tr -d ' \n')" = "89504e470d0a1a0a" ] || { echo "not a PNG: $1.png" >&2; missing=$((missing + 1)); } ;;
    ogg) [ "$(head -c 4 "$f")" = "OggS" ] || { echo "not an OGG: $1.ogg" >&2; missing=$((missing + 1)); } ;;
    json) grep -q "\"image\": \"$1\"" "$f" || { echo "does not show its picture: $1.json" >&2; missing=$((missing + 1)); } ;;
    esac
}

for folder in AvatarIcon Emoji Post MessageImage Achievement; do need "$folder/Default" png; done
need UI/LogoEN png
need UI/LogoZH png
need Achievement/Disabled png
for i in $(seq -f %03g 1 12); do
    need "PlayerAvatarIcon/Avatar$i" png
    need "PlayerAvatar/Avatar$i" png
    need "PlayerAvatar/Avatar$i" json
done
for i in $(seq -f %03g 1 16); do need "Achievement/Achievement$i" png; done

# The desk scene: both halves of every prop, page and date.
for half in night day; do
    for prop in postcard polaroid spring_couplets chili01 chili02 chili03 calendar01 calendar02 calendar03 \
        calendar04 bookshelf cat cellphone chair coaster cup giraffe laptop notebook pen notes radio \
        sticker01 sticker02 turtle turtle_rolleyes month_12 month_12_R month_1 month_1_R; do
        need "NextDay/${prop}_$half" png
    done
    for d in $(seq -f %02g 1 20); do need "NextDay/date${d}_$half" png; done
done
need NextDay/NightImage png
need NextDay/DayImage png

# The ending scenes, figures, props and the gate's card.
for e in CalenderScene DoorScene RoomScene LobbyScene GateScene TrainScene Calender Door DoorOpen \
    opendoor_catelin opendoor_rainbowkingkong opendoor_newcomer opendoor_JC room_newcomer \
    room_rainbowkingkong room_JC room_catelin giraffe_doll toy_allet cat_box trophy dessert_miniatures \
    desk_object laptop polaroid postcard poster01 poster02 spring_couplets ticket bag fruitpie \
    hot_dog_burger unicorn_hat giraffe turtle radio Card Card_Hand arrow_hint; do
    need "Ending/$e" png
done

# Every picture the credits animation hangs on its bones.
for image in $(grep -o '"image": "[^"]*"' "$assets/Credits/Background.json" | cut -d'"' -f4 | sort -u); do
    need "$image" png
done

for sound in MainTheme ButtonClick OpenUIButtonSE CloseUISE; do need "Audio/$sound" ogg; done

if [ $missing -ne 0 ]; then
    echo "FAIL: $missing asset(s) missing or malformed" >&2
    exit 1
fi
