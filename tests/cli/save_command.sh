#!/usr/bin/env bash
# phonetale-tool save decode/encode: the reference save both ways, white space around the
# text, and undecodable or malformed input (nothing on stdout, one line on stderr, exit 1).
set -u
tool="$1/phonetale-tool"
err=$(mktemp)
trap 'rm -f "$err"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

out=$(printf '  CgFBEAIYASoCCALgAwHoAwG4BAo=\n\n' | "$tool" save decode) || fail "decode exit $?"
expected='{"PlayerName":"A","PlayerAvatarIndex":2,"StroyDay":1,"NextDay":false,"SaveTime":621356832000000000,"PostList":[],"MessageList":[],"PlayerPost":[],"Notifications":[],"Flags":[],"Music":true,"SoundEffect":true,"Language":10}'
[ "$out" = "$expected" ] || fail "decode gave $out"

back=$(printf '%s' "$out" | "$tool" save encode) || fail "encode exit $?"
[ "$back" = "CgFBEAIYASoCCALgAwHoAwG4BAo=" ] || fail "encode gave $back"

# A richer state survives encode then decode unchanged.
rich='{"PlayerName":null,"PlayerAvatarIndex":-3,"StroyDay":4,"NextDay":true,"SaveTime":3155378975999999999,"PostList":[{"ID":5,"IsLike":true,"FirstLike":true,"IsRead":false}],"MessageList":[{"AccountID":30001,"HistoryMessage":[{"AccountID":0,"isPlayer":false,"MessageContent":0,"Read":false,"Frame":3,"ImageName":"","Tags":[]}],"CurrentCID":2,"CurrentMessageFile":"Day1","messageJson":{"ID":401,"Contents":[{"Account":20101,"NodeID":2,"TID":9,"Tags":null,"Links":[3,4],"Frame":"Normal","ImageName":null,"IsHead":true}],"Accounts":null}}],"PlayerPost":[],"Notifications":[{"IsRead":false,"IsNew":true,"Type":1,"AccountID":30001,"TextID":1005,"Tags":[30002],"PostID":5}],"Flags":[[70001,true],[3,false]],"Music":false,"SoundEffect":true,"Language":41}'
again=$(printf '%s' "$rich" | "$tool" save encode | "$tool" save decode) || fail "round trip exit $?"
[ "$again" = "$rich" ] || fail "round trip gave $again"

for bad in 'CgFBEAIYASoCCALgAwHoAwG4BAo' 'Cg*BEAIYASoCCALgAwHoAwG4BAo=' 'GIE='; do
  stdout=$(printf '%s' "$bad" | "$tool" save decode 2>"$err"); rc=$?
  [ $rc -eq 1 ] || fail "decode of '$bad' exit $rc"
  [ -z "$stdout" ] || fail "decode of '$bad' wrote $stdout"
  [ "$(wc -l <"$err")" -eq 1 ] || fail "decode of '$bad' stderr: $(cat "$err")"
done
for bad in '{"StroyDay": 1' '{"StroyDay": "one"}' '{"Flags": [[1, true], [1, true]]}'; do
  stdout=$(printf '%s' "$bad" | "$tool" save encode 2>"$err"); rc=$?
  [ $rc -eq 1 ] || fail "encode of '$bad' exit $rc"
  [ -z "$stdout" ] || fail "encode of '$bad' wrote $stdout"
  [ "$(wc -l <"$err")" -eq 1 ] || fail "encode of '$bad' stderr: $(cat "$err")"
done
echo "save command: ok"
