#!/usr/bin/env bash
# phonetale-tool csv table: the loaded rows of a table as JSON, and the one-line load errors.
set -euo pipefail
build=$1
source_dir=$2
tool="$build/phonetale-tool"
fixtures="$source_dir/tests/fixtures/tables/CSV"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

out=$("$tool" csv table Account "$fixtures/Account.csv")
expected='[{"Id":1,"NameTID":100,"ProfileTID":200,"AccountType":"Friend","ImageName":"Avatar001","FollowerCount":120},{"Id":2,"NameTID":101,"ProfileTID":201,"AccountType":"Friend","ImageName":"Avatar002","FollowerCount":35},{"Id":3,"NameTID":102,"ProfileTID":202,"AccountType":"Group","ImageName":"","FollowerCount":0},{"Id":20101,"NameTID":103,"ProfileTID":0,"AccountType":"Main","ImageName":"","FollowerCount":0},{"Id":0,"NameTID":0,"ProfileTID":0,"AccountType":"Main","ImageName":null,"FollowerCount":0}]'
[ "$out" = "$expected" ] || fail "Account: got $out"

printf 'ID,zh,en\r\n7,七\r\n8,,eight' > "$work/loc.csv"
out=$("$tool" csv table LocalizationText "$work/loc.csv")
expected='[{"Id":7,"textDic":{"41":"七","10":null}},{"Id":8,"textDic":{"41":"","10":"eight"}}]'
[ "$out" = "$expected" ] || fail "LocalizationText: got $out"

out=$("$tool" csv table Post "$fixtures/Post.csv")
case "$out" in
    '[{"Id":1001,"AccountID":1,"TimeStamp":"2026/03/14 09:05","LikeCount":12,"ImageName":"Post001"}'*) ;;
    *) fail "Post: got $out" ;;
esac

# Every fixture table loads.
for table in LocalizationText Account Post PostContext Message Emoji Trigger Achievement Ending; do
    "$tool" csv table "$table" "$fixtures/$table.csv" > /dev/null || fail "fixture $table does not load"
done

# A malformed cell: exit 2, the one error line on stderr, nothing on stdout.
printf 'ID,AccountID,TimeStamp,LikeCount\r\n1,1,2026/03/14,1\r\n2,1,2026/13/01,1\r\n' > "$work/post.csv"
set +e
out=$("$tool" csv table Post "$work/post.csv" 2>"$work/err")
status=$?
set -e
[ $status -eq 2 ] || fail "bad date exited $status"
[ -z "$out" ] || fail "bad date printed $out"
[ "$(cat "$work/err")" = 'CSV Post line 3 column 3: "2026/13/01" is not a date' ] || fail "bad date: $(cat "$work/err")"

set +e
"$tool" csv table Posts "$fixtures/Post.csv" >/dev/null 2>&1
status=$?
set -e
[ $status -eq 2 ] || fail "unknown table exited $status"
"$tool" csv table --help | grep -q 'csv table NAME FILE' || fail "csv table --help"
"$tool" --help | grep -q '^  csv' || fail "tool --help lists csv"
echo ok
