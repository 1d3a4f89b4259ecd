#!/usr/bin/env bash
# Remakes every picture and sound under assets/ from the scripts beside this file.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
(cd "$here/node" && [ -d node_modules ] || npm ci --no-audit --no-fund)
for s in make_ui make_app_icons make_avatars make_account_icons make_achievements make_desk make_endings make_credits make_pictures make_gallery; do
    [ -f "$here/$s.py" ] && python3 "$here/$s.py"
done
python3 "$here/import_emoji.py"
python3 "$here/../audio/make_audio.py"
