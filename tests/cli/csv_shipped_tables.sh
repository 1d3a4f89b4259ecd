#!/usr/bin/env bash
# Every content table shipped under assets/CSV loads: a malformed cell fails here with the
# line that names table, line, column and cell.
set -euo pipefail
build=$1
source_dir=$2
status=0
for table in LocalizationText Account Post PostContext Message Emoji Trigger Achievement Ending; do
    file="$source_dir/assets/CSV/$table.csv"
    [ -f "$file" ] || continue
    "$build/phonetale-tool" csv table "$table" "$file" > /dev/null || status=1
done
exit $status
