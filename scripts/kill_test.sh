#!/usr/bin/env bash
# Kills the game again and again while it plays and saves (tests/kill) and prints the
# figures as JSON. Usage: scripts/kill_test.sh [KILLS [SEED [PRESET]]] (1000, 1, release).
set -euo pipefail
cd "$(dirname "$0")/.."
kills=${1:-1000}
seed=${2:-1}
preset=${3:-release}
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" --target carpool carpool-kill-test >/dev/null
exec "build/$preset/bin/carpool-kill-test" --game "build/$preset/bin/carpool" --assets assets \
  --work "build/$preset/kill" --kills "$kills" --seed "$seed"
