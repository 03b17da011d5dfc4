#!/usr/bin/env bash
# Makes the shipped levels: each line of assets/levels/pack.txt names a level and the
# arguments `carpool-tool generate` makes it from; the level list follows the file's order.
# The tool defaults to the optimised build (cmake --preset release && cmake --build --preset
# release); the pack test (tests/solver/level_pack_test.cpp) checks the files are unchanged.
#
#   scripts/make_levels.sh [TOOL]
set -euo pipefail
cd "$(dirname "$0")/.."
tool=${1:-build/release/bin/carpool-tool}
levels=assets/levels
list=()
while read -r name args; do
  case $name in '' | '#'*) continue ;; esac
  # The arguments are words of their own: split on purpose.
  # shellcheck disable=SC2086
  "$tool" generate $args --name "$name" -o "$levels" >/dev/null
  list+=("  \"$name.json\"")
done <"$levels/pack.txt"
{
  echo "["
  (IFS=$'\n'; echo "${list[*]}") | sed '$!s/$/,/'
  echo "]"
} >"$levels/levels.json"
echo "made ${#list[@]} levels in $levels"
