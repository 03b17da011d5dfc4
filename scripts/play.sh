#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it. Without a display it plays
# headless and reports what happened.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release --target carpool
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec build/release/bin/carpool --headless "$@"
fi
exec build/release/bin/carpool "$@"
