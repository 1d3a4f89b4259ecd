#!/usr/bin/env bash
# The one lint entry point, also run by the suite as the `lint` case:
#   - clang-format (pinned config) over the C++ sources; `tools/lint.sh --fix` rewrites them;
#   - shell syntax of the scripts, and the Python under tools/ compiles (and passes pyflakes,
#     when it is installed, apart from the story tables' deliberate star and side-effect imports);
#   - words that do not belong in the project: references to outside design documents, other
#     engines' API names, and absolute paths of a developer's machine, in tracked files and in
#     the subjects of new commits;
#   - every field a screen's field table binds exists in the templates that use the screen;
#   - the layering: the engine includes nothing of the game or the apps, the game nothing of the
#     apps, and the engine's own tests nothing above the engine.
set -uo pipefail
cd "$(dirname "$0")/.."
tools/deps.sh lint
status=0
fail() {
    echo "lint: $*" >&2
    status=1
}

mapfile -t sources < <(git ls-files '*.cpp' '*.h')
if [ "${1:-}" = "--fix" ]; then
    clang-format-14 -i "${sources[@]}"
else
    clang-format-14 --dry-run --Werror "${sources[@]}" || fail "clang-format: run tools/lint.sh --fix"
fi

mapfile -t scripts < <(git ls-files '*.sh')
for script in play test .ci/run "${scripts[@]}"; do
    bash -n "$script" || fail "shell syntax: $script"
done

mapfile -t python < <(git ls-files 'tools/*.py')
if [ ${#python[@]} -gt 0 ]; then
    cache=$(mktemp -d)
    PYTHONPYCACHEPREFIX="$cache" python3 -m py_compile "${python[@]}" || fail "python does not compile"
    rm -rf "$cache"
    flakes=$(command -v pyflakes3 || command -v pyflakes || true)
    if [ -n "$flakes" ]; then
        # The story scripts import their tables by `from dsl import *` and register days by
        # importing modules for their side effects; everything else pyflakes finds is a fault.
        found=$("$flakes" "${python[@]}" 2>&1 |
            grep -v -e 'from star imports' -e 'unable to detect undefined names' -e 'imported but unused')
        [ -z "$found" ] || fail "pyflakes:"$'\n'"$found"
    fi
fi

# Every field a screen's table binds is bound by each template that uses the screen.
if ! found=$(python3 tools/check/fields.py); then
    fail "screen fields that their templates do not bind:"$'\n'"$found"
fi

banned=(
    -e '\bspec(s|ification|ifications)?\b'
    -e '\b[Pp]arts? [0-9]+\.[0-9]+' -e '\bPart [0-9]+\b'
    -e 'documented example'
    # (other engines' class names, spelled with a bracket so this list does not name them itself)
    -e '\b(Unit[y]Engine|Unit[y]|MonoBehavi[o]ur|GameObjec[t]|ScriptableObjec[t]|Unrea[l]|UObjec[t]|Godo[t])\b'
    -e '\b(Mathf|Vector[234]|Quaternion)\.[A-Z][a-z]+'
    -e "(^|[[:space:]\"'=:(])/(work|root|home)/[A-Za-z]" -e '/tmp/bash_jobs' -e '\.library/'
)
if hits=$(git grep -n -I -i -E "${banned[@]}" -- . ':!tools/lint.sh'); then
    fail "words that do not belong in the project:"$'\n'"$hits"
fi
# Commit subjects from when this check was introduced on (older history is as it is).
if hits=$(git log --since=2026-12-25T06:00:00Z --format='%h %s' 2>/dev/null | grep -i -E "${banned[@]}"); then
    fail "commit subjects with words that do not belong:"$'\n'"$hits"
fi

# Layering: a folder may include only its own layer and those below it. The second argument
# matches the include paths of the layers above (an extended regex).
layer_check() {
    local folder="$1" above="$2" hits
    if hits=$(git grep -n -E "^[[:space:]]*#[[:space:]]*include[[:space:]]*[<\"]($above)" -- "$folder"); then
        fail "$folder includes from a layer above it:"$'\n'"$hits"
    fi
}
layer_check src/engine '(game|app)/'
layer_check src/game 'app/'
layer_check tests/unit/engine '(game|app)/'

# Inside the game, lowest first: a folder includes only from itself and the folders before it.
# The files directly under src/game (the scene and its services) stand above them all.
#   base          dependency-free vocabulary: enums, singletons, analytics, date-times
#   tables        the content tables and their readers
#   conversation  the message flow's data
#   audio, settings
#   ui/framework  the screen stack, input, tags
#   core          the game state, the story engine, saves, the start-up machine
#   text          text and images resolved against the story
#   ui/screens    the screens (its subfolders may include one another)
#   authoring     the content tools: linter, explorer, console
game_layers=(base tables conversation audio settings ui/framework core text ui/screens authoring)
for ((i = 0; i < ${#game_layers[@]}; i++)); do
    above=$(IFS='|'; echo "${game_layers[*]:i+1}")
    layer_check "src/game/${game_layers[i]}" "game/([A-Za-z0-9_]+\\.h\"${above:+|($above)/})"
done
exit $status
