#!/usr/bin/env bash
# Builds once, under AddressSanitizer and UndefinedBehaviorSanitizer, and runs every test there:
# unit tests, scenarios and the window tests (on a virtual display when there is none); then each
# fuzz target for a few seconds. Ends with CTest's summary line.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
jobs=$(nproc)
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# The system's GL and X libraries keep a few allocations until exit; our own code gets no pass.
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
# Ninja keeps both cores busy across targets; an existing folder keeps the generator it was made with.
generator=()
if [ ! -f build-asan/CMakeCache.txt ] && command -v ninja >/dev/null; then generator=(-G Ninja); fi
cmake -S . -B build-asan "${generator[@]}" -DMURK_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug >/dev/null
cmake --build build-asan -j"$jobs"
echo "== tests under AddressSanitizer and UndefinedBehaviorSanitizer =="
# CTest lists skipped tests after its summary; repeat the summary so it is the last line.
log=$(mktemp)
trap 'rm -f "$log"' EXIT
status=0
display=()
if [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null; then
  display=(xvfb-run -a -s "-screen 0 1280x720x24 -noreset")
fi
(cd build-asan && "${display[@]}" ctest --output-on-failure -j"$jobs" --timeout 600) | tee "$log" || status=$?
echo "== fuzz targets, a few seconds each =="
bash scripts/fuzz.sh 5 || status=1
grep -E "tests passed|tests failed" "$log" | tail -n 1
exit "$status"
