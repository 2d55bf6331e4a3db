#!/usr/bin/env bash
# Start-up time and peak memory of Ranvelo against a minimal Qt Widgets window, on one virtual
# X display: a warm-up, then ten runs of each, alternately. Prints the medians and the ratios.
# Usage: bench/startup.sh [BUILD_DIR]   (default build/dev)
set -euo pipefail
build=$(realpath "${1:-build/dev}")
if [ -z "${RANVELO_ON_DISPLAY:-}" ]; then
  RANVELO_ON_DISPLAY=1 exec xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$build"
fi
timer=$build/bench/map_timer
ranvelo=$build/src/ranvelo
minimal=$build/bench/minimal_window
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
export HOME=$home XDG_CONFIG_HOME=$home/.config

"$timer" "$ranvelo" >/dev/null
"$timer" "$minimal" >/dev/null
r_ms=() r_kb=() m_ms=() m_kb=()
for _ in $(seq 10); do
  read -r ms kb < <("$timer" "$ranvelo"); r_ms+=("$ms"); r_kb+=("$kb")
  read -r ms kb < <("$timer" "$minimal"); m_ms+=("$ms"); m_kb+=("$kb")
done
median() { printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { print (v[int((NR + 1) / 2)] + v[int(NR / 2) + 1]) / 2 }'; }
rm=$(median "${r_ms[@]}"); rk=$(median "${r_kb[@]}")
mm=$(median "${m_ms[@]}"); mk=$(median "${m_kb[@]}")
awk -v rm="$rm" -v mm="$mm" -v rk="$rk" -v mk="$mk" 'BEGIN {
  printf "start-up to first map: ranvelo %.1f ms, minimal window %.1f ms, ratio %.2f\n", rm, mm, rm / mm
  printf "peak resident memory:  ranvelo %.1f MiB, minimal window %.1f MiB, ratio %.2f\n", rk / 1024, mk / 1024, rk / mk
}'
