#!/usr/bin/env bash
# The one lint entry point: clang-format (pinned config) over the C++ sources, then
# shell syntax of the scripts. `tools/lint.sh --fix` rewrites the sources in place.
set -uo pipefail
cd "$(dirname "$0")/.."
tools/deps.sh lint
status=0
mapfile -t sources < <(git ls-files '*.cpp' '*.h')
if [ "${1:-}" = "--fix" ]; then
    clang-format-14 -i "${sources[@]}"
else
    clang-format-14 --dry-run --Werror "${sources[@]}" || status=1
fi
for script in play test .ci/run tools/*.sh; do
    bash -n "$script" || status=1
done
exit $status
