#!/usr/bin/env bash
# Every command that the README's code blocks show exists: a script or program of the tree, one
# the build makes (build/NAME, or NAME once installed), or one on this machine's PATH. Each line
# of a block (blocks marked `text` are not commands) is split at &&, | and ;, comments dropped;
# the first word after variable assignments and sudo is the command.
set -euo pipefail
build="$1"
source="$2"
status=0
while IFS= read -r command; do
    word="$command"
    case "$word" in
    ./* | tools/* | .ci/*) test -x "$source/$word" || { echo "README: $word is not an executable of the tree"; status=1; } ;;
    build/* | build-*/*) test -x "$build/${word#*/}" || { echo "README: the build makes no ${word#*/}"; status=1; } ;;
    phonetale | phonetale-tool) test -x "$build/$word" || { echo "README: the build makes no $word"; status=1; } ;;
    *) command -v "$word" >/dev/null || { echo "README: $word is not on this machine"; status=1; } ;;
    esac
done < <(awk '
    /^```/ { if (block) { block = 0; check = 0 } else { block = 1; check = ($0 !~ /^```text/) }; next }
    check {
        sub(/#.*/, "")
        n = split($0, parts, /&&|\||;/)
        for (i = 1; i <= n; i++) {
            m = split(parts[i], words, /[ \t]+/)
            for (j = 1; j <= m; j++) {
                if (words[j] == "" || words[j] ~ /^[A-Za-z_]+=/ || words[j] == "sudo") continue
                print words[j]
                break
            }
        }
    }' "$source/README.md" | sort -u)
exit $status
