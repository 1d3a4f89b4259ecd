#!/usr/bin/env bash
# phonetale-tool play: a small story driven through the console: opening events, a choice in a
# conversation, a like that completes an achievement, publishing, skipping, the next day and
# an ending, with the events reported outward and helpful errors for bad commands.
set -u
tool="$1/phonetale-tool"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
mkdir -p "$dir/CSV" "$dir/MessageJson"
table() { local name=$1; shift; printf '%s' "$1" >"$dir/CSV/$name.csv"; shift; for line in "$@"; do printf '\r\n%s' "$line" >>"$dir/CSV/$name.csv"; done; }
table LocalizationText 'ID,zh-TW,en' '10002,{0},{0} posted' '100,Mei,Mei' '7001,Hi,Hi'
table Account 'ID,NameTID,ProfileTID,AccountType,ImageName,FollowerCount' '30001,100,100,Friend,,10'
table Post 'ID,AccountID,TimeStamp,LikeCount,Note,ImageName' '1001,30001,2026/12/01 09:00,3,,' '1002,20101,2026/12/01 10:00,0,,'
table PostContext 'ID,RefPostID,Order,AccountID,PostContentTID,Tag1,Tag2,Tag3' '1,1001,1,30001,7001,0,0,0' '2,1002,1,20101,7001,0,0,0'
table Message 'ID,AccountID,MessageFileName' '401,30001,Chat1'
table Trigger 'ID,TargetID,TargetType,TriggerID,TriggerType,GameConditionID,GameConditionID2' \
  '1,1001,POST,60001,SPECIAL,,' '2,401,MESSAGE,60001,SPECIAL,,' '3,1002,POST,60001,SPECIAL,,' \
  '4,500,FLAG,3,MESSAGEOPTION,,' '5,60080,SPECIAL,1001,LIKE,,' '6,60041,SPECIAL,60021,SPECIAL,,' \
  '7,60101,SPECIAL,60002,SPECIAL,500,'
table Ending 'ID,Note,Note2,Note3,CalenderAvailable'
table Achievement 'ID,Note,Name,Description' '1,,100,100' '2,,100,100'
table Emoji 'ID,Emoji,EmojiImageName'
cat >"$dir/MessageJson/Chat1.json" <<'JSON'
{"ID": 401, "Contents": [
  {"Account": 30001, "NodeID": 1, "TID": 7001, "Links": [2, 3], "Frame": "Normal", "IsHead": true},
  {"Account": 20101, "NodeID": 2, "TID": 7001, "Links": [4], "Frame": "Normal"},
  {"Account": 20101, "NodeID": 3, "TID": 7001, "Links": [4], "Frame": "Normal"},
  {"Account": 30001, "NodeID": 4, "TID": 7001, "Links": [], "Frame": "Like"}]}
JSON

out=$("$tool" play --content "$dir" 2>"$dir/err" <<'CMDS'
init
options 30001
select 30001 3
options 30001
like 1001
like 1001
achievements
publish 0
events
skip
nextday
events
bogus
select 30001 9
like 77
CMDS
) || fail "play exit $?"
expected='[2,3]
[]
{"1":false,"2":true}
[{"analytics":"Message","params":{"nodeid":"3"}},{"analytics":"Post","params":{"postid":"1002"}}]
[{"analytics":"Ending","params":{"endingid":"1"}},{"analytics":"Date","params":{"nthday":"21"}},{"ending":1},{"analytics":"Date","params":{"nthday":"2"}}]'
[ "$out" = "$expected" ] || fail "stdout was:
$out"
grep -q "^ERROR: line 13: unknown command 'bogus'" "$dir/err" || fail "no error for bogus: $(cat "$dir/err")"
grep -q "^ERROR: line 14: node 9 is not offered in the conversation with account 30001; the options are \[\]" "$dir/err" \
  || fail "no error for the select: $(cat "$dir/err")"
grep -q "^ERROR: line 15: post 77 is not in the feed; the feed holds \[1002,1001\]" "$dir/err" || fail "no error for the like: $(cat "$dir/err")"

# The state after the day ends: day 2 with NextDay set by the skip's day-over event, then cleared.
state=$(printf 'init\nskip\nstate\n' | "$tool" play --content "$dir" 2>/dev/null)
case "$state" in *'"StroyDay":1,"NextDay":true,'*) ;; *) fail "state after skip: $state" ;; esac

# Achievements persist in a preference file across runs.
printf 'init\nlike 1001\n' | "$tool" play --content "$dir" --prefs "$dir/prefs.sqlite3" 2>/dev/null >/dev/null
again=$(printf 'achievements\n' | "$tool" play --content "$dir" --prefs "$dir/prefs.sqlite3" 2>/dev/null)
[ "$again" = '{"1":false,"2":true}' ] || fail "achievements after restart: $again"

# A content folder without tables stops with the loader's line and exit 2.
mkdir -p "$dir/empty"
"$tool" play --content "$dir/empty" </dev/null 2>"$dir/err2"; rc=$?
[ $rc -eq 2 ] || fail "empty content exit $rc"
grep -q '^ERROR: CSV not found : LocalizationText' "$dir/err2" || fail "empty content stderr: $(cat "$dir/err2")"
echo "play console: ok"
