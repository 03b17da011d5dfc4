#!/usr/bin/env bash
# Installs what building and playing need (no test tools: scripts/test.sh brings those),
# builds the player's build of the game and starts it. Without a display it plays headless
# and reports what happened.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh --play
cmake --preset player >/dev/null
cmake --build --preset player --target carpool
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec build/player/bin/carpool --headless "$@"
fi
exec build/player/bin/carpool "$@"
