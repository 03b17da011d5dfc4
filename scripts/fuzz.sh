#!/usr/bin/env bash
# Runs each fuzz target of a build with them (build/fuzz by default: cmake --preset fuzz &&
# cmake --build --preset fuzz; or the one given, as build/ci-clang) for CARPOOL_FUZZ_SECONDS
# (20), two at a time, from the seeds of fuzz/corpus/<target> and what earlier runs found
# (<build>/corpus/<target>), and prints each one's figures. Exits 1 when a target found a
# crash; its input is in the log printed.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build/fuzz}"
fuzz_seconds="${CARPOOL_FUZZ_SECONDS:-20}"
run_fuzz() {
  local target=$1 name=${1%_fuzz}
  local found="$build/corpus/$name" log="$build/$name.log" dict=()
  mkdir -p "$found"
  case $name in
    png | save_file | level_code) ;;
    *) dict=(-dict=fuzz/json.dict) ;;
  esac
  if ! "$build/bin/$target" -max_total_time="$fuzz_seconds" -timeout=10 \
    -malloc_limit_mb=256 -print_final_stats=1 "${dict[@]}" "$found" "fuzz/corpus/$name" \
    >"$log" 2>&1; then
    tail -n 60 "$log"
    echo "fuzz target $target failed; the input is in the log above" >&2
    return 1
  fi
  local runs speed cov
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
  speed=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log")
  cov=$(grep -o 'DONE *cov: [0-9]* ft: [0-9]*' "$log" | sed 's/DONE *//')
  echo "fuzz $name: $runs runs in ${fuzz_seconds} s ($speed/s), $cov"
}
export -f run_fuzz
export fuzz_seconds build
targets=$(cd "$build/bin" && ls ./*_fuzz 2>/dev/null | sed 's|^\./||' || true)
[ -n "$targets" ] || { echo "no fuzz targets in $build/bin" >&2; exit 1; }
# Two at a time: CI has two cores.
echo "$targets" | xargs -P 2 -I{} bash -c 'run_fuzz "$@"' _ {}
