#!/usr/bin/env bash
# Start-up time and peak memory of Ranvelo against a minimal Qt Widgets window, on one virtual
# X display: a warm-up, then ten runs of each, alternately. Two minimal windows are measured:
# an empty one, and one that shows a single line of Japanese (an empty window never loads a
# font, so it leaves out what every program that shows text pays for Qt's font system).
# Prints the medians and the ratios.
# Usage: bench/startup.sh [BUILD_DIR] [RUNS]   (default build/dev, 10)
set -euo pipefail
build=$(realpath "${1:-build/dev}")
runs=${2:-10}
if [ -z "${RANVELO_ON_DISPLAY:-}" ]; then
  RANVELO_ON_DISPLAY=1 exec xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$build" "$runs"
fi
timer=$build/bench/map_timer
ranvelo=$build/src/ranvelo
minimal=$build/bench/minimal_window
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
export HOME=$home XDG_CONFIG_HOME=$home/.config XDG_RUNTIME_DIR=$home

programs=("$ranvelo" "$minimal" "$minimal --label")
for p in "${programs[@]}"; do $timer $p >/dev/null; done
results=$home/results
for _ in $(seq "$runs"); do
  for i in "${!programs[@]}"; do
    read -r ms kb < <($timer ${programs[$i]})
    echo "$i $ms $kb" >>"$results"
  done
done
median() { awk -v i="$1" -v f="$2" '$1 == i { print $f }' "$results" | sort -g |
  awk '{ v[NR] = $1 } END { print (v[int((NR + 1) / 2)] + v[int(NR / 2) + 1]) / 2 }'; }
awk -v r="$(median 0 2)" -v e="$(median 1 2)" -v l="$(median 2 2)" \
    -v rk="$(median 0 3)" -v ek="$(median 1 3)" -v lk="$(median 2 3)" 'BEGIN {
  printf "start-up to first map: ranvelo %.1f ms; empty window %.1f ms, ratio %.2f; " \
         "window with a Japanese label %.1f ms, ratio %.2f\n", r, e, r / e, l, r / l
  printf "peak resident memory:  ranvelo %.1f MiB; empty window %.1f MiB, ratio %.2f; " \
         "window with a Japanese label %.1f MiB, ratio %.2f\n", rk / 1024, ek / 1024, rk / ek, lk / 1024, rk / lk
}'
