#!/usr/bin/env bash
# Installs what is missing, builds with the sanitizers and runs every test, then builds
# the web page and plays it in headless Chromium (CARPOOL_WEB=0 skips that). With CI set,
# warnings are errors and the game is built and tested twice, with GCC and with clang.
# When clang is there, each fuzz target then runs for CARPOOL_FUZZ_SECONDS (20; 0 skips).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
presets=(dev)
if [ -n "${CI:-}" ]; then
  presets=(ci ci-clang)
fi
for preset in "${presets[@]}"; do
  cmake --preset "$preset"
  cmake --build --preset "$preset"
  # The benchmarks run once, briefly, so a broken one is caught; their figures are read by hand.
  bench_log="build/$preset/bench-smoke.log"
  if ! "build/$preset/bin/carpool-bench" --benchmark_min_time=0.001 >"$bench_log" 2>&1; then
    cat "$bench_log"
    echo "the benchmark smoke run failed ($preset)" >&2
    exit 1
  fi
  ctest --preset "$preset" -j "$(nproc)"
done

if [ -n "${CI:-}" ] || [ "${CARPOOL_WEB:-1}" != 0 ]; then
  cmake --preset web
  cmake --build --preset web
  node --test tests/web/
fi

fuzz_seconds="${CARPOOL_FUZZ_SECONDS:-20}"
if [ "$fuzz_seconds" -gt 0 ] && command -v clang++ >/dev/null; then
  cmake --preset fuzz
  cmake --build --preset fuzz
  # fuzz/corpus/<target> holds the seeds; what a run finds goes to build/fuzz/corpus.
  # Two at a time: CI has two cores.
  run_fuzz() {
    local target=$1 name=${1%_fuzz}
    local found="build/fuzz/corpus/$name" log="build/fuzz/$name.log" dict=()
    mkdir -p "$found"
    case $name in
      png | save_file) ;;
      *) dict=(-dict=fuzz/json.dict) ;;
    esac
    if ! "build/fuzz/bin/$target" -max_total_time="$fuzz_seconds" -timeout=10 \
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
  export fuzz_seconds
  (cd build/fuzz/bin && ls ./*_fuzz) | sed 's|^\./||' |
    xargs -P 2 -I{} bash -c 'run_fuzz "$@"' _ {}
fi
