#!/usr/bin/env bash
# Amounts per second of `ranvelo-calc` over 1,000,000 amounts on standard input: stamp plain
# and with --explain (the working of every value on each row), and litigation with --explain
# (the longest working of a calculator of both windows).
# Usage: bench/batch_throughput.sh [path/to/ranvelo-calc]
set -euo pipefail
calc=${1:-build/dev/src/ranvelo-calc}
input=$(mktemp)
trap 'rm -f "$input"' EXIT
# 1,000,000 amounts spread over the whole range, some grouped, some with fractions.
awk 'BEGIN { srand(7); for (i = 0; i < 1000000; i++) {
  a = int(rand() * 99999999999); if (i % 3 == 0) printf "%.0f.%d\n", a, i % 10000; else printf "%.0f\n", a } }' > "$input"
for run in "stamp" "--tax litigation" "--explain stamp" "--explain litigation"; do
  start=$(date +%s.%N)
  # shellcheck disable=SC2086 # the run is options and a kind, split on purpose
  "$calc" --no-header $run < "$input" > /dev/null
  end=$(date +%s.%N)
  awk -v s="$start" -v e="$end" -v r="$run" \
    'BEGIN { t = e - s; printf "%s: 1000000 amounts in %.3f s: %.0f amounts/s\n", r, t, 1000000 / t }'
done
