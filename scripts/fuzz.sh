#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs each for the given seconds (default 5), seeded from
# tests/fuzz/corpus and the game's own content. Prints each target's executions; fails on a crash,
# with the input that caused it kept in build-fuzz/crashes/.
# Usage: scripts/fuzz.sh [SECONDS] [TARGET...]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-5}
shift || true
jobs=$(nproc)
CXX=clang++ cmake -S tests/fuzz -B build-fuzz -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build-fuzz -j"$jobs" >build-fuzz/build.log 2>&1 || { tail -n 40 build-fuzz/build.log; exit 1; }

# Each target, its corpus in tests/fuzz/corpus, and the real files it reads in the game.
declare -A seeds=(
  [fuzz_preference_store]=""
  [fuzz_cloud_save_store]=""
  [fuzz_level_geometry]="content/scenes"
  [fuzz_localization_terms]="content/terms"
  [fuzz_scene_file]="content/scenes content/templates"
  [fuzz_runner_script]="tests/scenarios"
)
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(fuzz_preference_store fuzz_cloud_save_store fuzz_level_geometry
  fuzz_localization_terms fuzz_scene_file fuzz_runner_script)

mkdir -p build-fuzz/crashes
status=0
for t in "${targets[@]}"; do
  name=${t#fuzz_}
  # New inputs go to a working corpus in the build folder; the kept ones are only read.
  work=build-fuzz/corpus/$name
  mkdir -p "$work"
  log=build-fuzz/$name.log
  # shellcheck disable=SC2086
  if ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
      "build-fuzz/$t" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 -max_len=65536 \
      -artifact_prefix="build-fuzz/crashes/$name-" -print_final_stats=1 \
      "$work" "tests/fuzz/corpus/$name" ${seeds[$t]} >"$log" 2>&1; then
    runs=$(grep -oE 'stat::number_of_executed_units: *[0-9]+' "$log" | grep -oE '[0-9]+$' || echo "?")
    echo "$name: $runs executions in ${seconds}s, no crash"
  else
    echo "$name: CRASH (see $log and build-fuzz/crashes/)"
    tail -n 30 "$log"
    status=1
  fi
done
exit "$status"
