#!/usr/bin/env bash
# Amounts per second of `ranvelo-calc stamp` over 1,000,000 amounts on standard input, plain
# and with --explain (the working of every value on each row).
# Usage: bench/batch_throughput.sh [path/to/ranvelo-calc]
set -euo pipefail
calc=${1:-build/dev/src/ranvelo-calc}
input=$(mktemp)
trap 'rm -f "$input"' EXIT
# 1,000,000 amounts spread over the whole range, some grouped, some with fractions.
awk 'BEGIN { srand(7); for (i = 0; i < 1000000; i++) {
  a = int(rand() * 99999999999); if (i % 3 == 0) printf "%.0f.%d\n", a, i % 10000; else printf "%.0f\n", a } }' > "$input"
for flags in "" "--explain"; do
  start=$(date +%s.%N)
  "$calc" --no-header $flags stamp < "$input" > /dev/null
  end=$(date +%s.%N)
  awk -v s="$start" -v e="$end" -v f="${flags:-plain}" \
    'BEGIN { t = e - s; printf "%s: 1000000 amounts in %.3f s: %.0f amounts/s\n", f, t, 1000000 / t }'
done
