#!/usr/bin/env bash
# Installs what is missing, builds with the sanitizers and runs every test. With CI set,
# warnings are errors and everything is built and tested twice, with GCC and with clang.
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
