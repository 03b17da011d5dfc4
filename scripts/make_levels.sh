#!/usr/bin/env bash
# Makes the shipped levels: each line of assets/levels/pack.txt names a level and the
# arguments `carpool-tool generate` makes it from; the level list follows the file's order.
# Lines are made side by side, JOBS at a time (default: one per core); every line gives
# the same files however many run at once. Then the pack's curve is measured into
# docs/pack-report.svg and docs/pack-report.txt (carpool-tool pack-report).
# The tool defaults to the optimised build (cmake --preset release && cmake --build --preset
# release); the pack tests (tests/solver/level_pack_test.cpp, pack_report_test.cpp) check
# the files are unchanged.
#
#   [JOBS=N] scripts/make_levels.sh [TOOL]
set -euo pipefail
cd "$(dirname "$0")/.."
tool=${1:-build/release/bin/carpool-tool}
jobs=${JOBS:-$(nproc)}
levels=assets/levels
lines=$(grep -v -e '^#' -e '^[[:space:]]*$' "$levels/pack.txt")
# One line per process: "NAME ARGS...". The arguments are words of their own.
# shellcheck disable=SC2016
printf '%s\n' "$lines" | xargs -d '\n' -P "$jobs" -I{} sh -c '
  set -- $1
  name=$1; shift
  "$0" generate "$@" --force --name "$name" -o "'"$levels"'" >/dev/null ||
    { echo "make_levels: $name failed" >&2; exit 255; }' "$tool" {}
{
  echo "["
  printf '%s\n' "$lines" | awk '{ print "  \"" $1 ".json\"" }' | sed '$!s/$/,/'
  echo "]"
} >"$levels/levels.json"
count=$(printf '%s\n' "$lines" | wc -l)
echo "made $count levels in $levels"
status=0
"$tool" pack-report "$levels" -o docs/pack-report.svg -j "$jobs" >docs/pack-report.txt || status=$?
echo "measured the curve into docs/pack-report.svg and docs/pack-report.txt"
exit "$status"
