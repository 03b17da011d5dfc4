#!/usr/bin/env bash
# The test command. Installs what is missing, then runs every step, whatever the ones before
# it did: the optimised build with every test (every shipped level, the long soak, the kill
# chains), the benchmarks once each, the README's play command, the clang sanitizer build
# with its tests and each fuzz target, and the web page in headless Chromium. It ends with a
# table of the steps (passed or failed, time, and the command that reruns a failed one
# alone) and exits 1 when any step failed. CI runs exactly this.
#
# CARPOOL_WEB=0 skips the web steps outside CI; CARPOOL_FUZZ_SECONDS (20) is the time per
# fuzz target, 0 skips them. Logs of each step go to build/test-logs/.
set -uo pipefail
cd "$(dirname "$0")/.."

jobs=$(nproc)
logs=build/test-logs
mkdir -p "$logs"
rows=()
failed=0

# step NAME RERUN COMMAND...: runs the command with its output to the terminal and to the
# step's log, and keeps a row of the table.
step() {
  local name=$1 rerun=$2
  shift 2
  local log="$logs/${name// /-}.log" began=$SECONDS status
  echo
  echo "=== $name"
  "$@" 2>&1 | tee "$log"
  status=${PIPESTATUS[0]}
  local took=$((SECONDS - began))
  if [ "$status" -eq 0 ]; then
    rows+=("$name|passed|$took|")
  else
    rows+=("$name|FAILED|$took|$rerun")
    failed=1
    echo "=== $name failed (exit $status); log: $log" >&2
  fi
  return "$status"
}

skip() {
  rows+=("$1|skipped|0|$2")
}

step "set-up" "scripts/setup.sh" scripts/setup.sh

# The optimised build, GCC with warnings as errors, runs every test: every shipped level
# proven and played to its win, the long soak and the kill chains. scripts/play.sh builds
# the same without the tests (the player preset).
if step "build release" "cmake --preset release -DCARPOOL_WERROR=ON && cmake --build --preset release" \
  bash -c "cmake --preset release -DCARPOOL_WERROR=ON && cmake --build --preset release"; then
  step "test release" "ctest --preset release --rerun-failed -j $jobs" \
    ctest --preset release -j "$jobs"
  # Every benchmark once, briefly, so a broken one is caught; figures are read by hand.
  step "benchmarks" "build/release/bin/carpool-bench --benchmark_min_time=0.001" \
    build/release/bin/carpool-bench --benchmark_min_time=0.001
  # The README's first command, without a display: it plays a level headless.
  step "play.sh" "env -u DISPLAY -u WAYLAND_DISPLAY scripts/play.sh" \
    bash -c 'out=$(env -u DISPLAY -u WAYLAND_DISPLAY scripts/play.sh) && echo "$out" &&
      grep -q "^level 1 won in [0-9]* taps\?, coins 10" <<<"$out"'
else
  for s in "test release" benchmarks play.sh; do skip "$s" "the release build failed"; done
fi

# The sanitizers, clang with warnings as errors: the unit tests and a sample of the levels
# (the GCC sanitizer build is the ci preset's). The fuzz targets are built with it, on the
# same libraries, and each runs for CARPOOL_FUZZ_SECONDS.
fuzz_seconds="${CARPOOL_FUZZ_SECONDS:-20}"
if step "build ci-clang" "cmake --preset ci-clang && cmake --build --preset ci-clang" \
  bash -c "cmake --preset ci-clang && cmake --build --preset ci-clang"; then
  step "test ci-clang" "ctest --preset ci-clang --rerun-failed -j $jobs" \
    ctest --preset ci-clang -j "$jobs"
  if [ "$fuzz_seconds" -gt 0 ]; then
    step "fuzz" "CARPOOL_FUZZ_SECONDS=$fuzz_seconds scripts/fuzz.sh build/ci-clang" \
      env CARPOOL_FUZZ_SECONDS="$fuzz_seconds" scripts/fuzz.sh build/ci-clang
  fi
else
  skip "test ci-clang" "its build failed"
  skip "fuzz" "the ci-clang build failed"
fi

if [ -n "${CI:-}" ] || [ "${CARPOOL_WEB:-1}" != 0 ]; then
  if step "build web" "cmake --preset web && cmake --build --preset web" \
    bash -c "cmake --preset web && cmake --build --preset web"; then
    step "test web" "node --test tests/web/" node --test tests/web/
    step "play-web.sh" "tests/web/play_web_check.sh" tests/web/play_web_check.sh
  else
    skip "test web" "the web build failed"
    skip "play-web.sh" "the web build failed"
  fi
fi

echo
printf '%-16s %-8s %8s  %s\n' step result time "rerun alone"
total=0
for row in "${rows[@]}"; do
  IFS='|' read -r name result took rerun <<<"$row"
  total=$((total + took))
  printf '%-16s %-8s %5dm%02ds  %s\n' "$name" "$result" $((took / 60)) $((took % 60)) "$rerun"
done
printf '%-16s %-8s %5dm%02ds\n' all "$([ "$failed" -eq 0 ] && echo passed || echo FAILED)" \
  $((total / 60)) $((total % 60))
exit "$failed"
