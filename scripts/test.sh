#!/usr/bin/env bash
# Builds and runs every test twice: once under AddressSanitizer and UndefinedBehaviorSanitizer,
# then in the normal build. Ends with CTest's summary line.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
jobs=$(nproc)
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
cmake -S . -B build-asan -DMURK_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug >/dev/null
cmake --build build-asan -j"$jobs"
echo "== tests under AddressSanitizer and UndefinedBehaviorSanitizer =="
(cd build-asan && ctest --output-on-failure -j"$jobs" --timeout 600)
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$jobs"
echo "== tests =="
# CTest lists skipped tests after its summary; repeat the summary so it is the last line.
log=$(mktemp)
trap 'rm -f "$log"' EXIT
status=0
# The window and drawing tests need a display: give them a virtual one when there is none.
display=()
if [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null; then
  display=(xvfb-run -a -s "-screen 0 1280x720x24 -noreset")
fi
(cd build && "${display[@]}" ctest --output-on-failure -j"$jobs" --timeout 600) | tee "$log" || status=$?
grep -E "tests passed|tests failed" "$log" | tail -n 1
exit "$status"
