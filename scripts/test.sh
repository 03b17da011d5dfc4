#!/usr/bin/env bash
# Installs what is missing, builds with the sanitizers and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
preset=dev
if [ -n "${CI:-}" ]; then
  preset=ci
fi
cmake --preset "$preset"
cmake --build --preset "$preset"
# The benchmarks run once, briefly, so a broken one is caught; their figures are read by hand.
bench_log="build/$preset/bench-smoke.log"
if ! "build/$preset/bin/carpool-bench" --benchmark_min_time=0.001 >"$bench_log" 2>&1; then
  cat "$bench_log"
  echo "the benchmark smoke run failed" >&2
  exit 1
fi
ctest --preset "$preset" -j "$(nproc)"
