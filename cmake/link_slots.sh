#!/usr/bin/env bash
# Runs one link while holding one of a few slots. make starts every executable's link at once, and
# a sanitized debug link of the whole game takes gigabytes: without a cap the linker is killed for
# want of memory on a machine with many cores. MURK_LINK_SLOTS overrides the count, which otherwise
# allows one link per 3 GB of available memory (1 to 4).
set -u
slots=${MURK_LINK_SLOTS:-}
if [ -z "$slots" ]; then
  avail_kb=$(awk '/^MemAvailable:/ {print $2}' /proc/meminfo 2>/dev/null)
  slots=$(( ${avail_kb:-0} / (3 * 1024 * 1024) ))
  [ "$slots" -lt 1 ] && slots=1
  [ "$slots" -gt 4 ] && slots=4
fi
dir="${TMPDIR:-/tmp}/murk-link-slots-$(id -u)"
mkdir -p "$dir"
while :; do
  for ((i = 1; i <= slots; i++)); do
    exec 9>"$dir/$i"
    if flock -n 9; then
      "$@"
      exit $?
    fi
    exec 9>&-
  done
  sleep 0.3
done
