#!/usr/bin/env bash
# What notes files cost the notes pane, for files of growing size, line count and line length:
# opening (read, decode, fill, paint) or pasting its text, the slowest of three keystrokes at
# the end, saving, and memory (resident before opening, after, and the peak, in KiB). Each file
# in a process of its own.
# Usage: bench/notes_pane.sh [BUILD_DIR]   (default build/dev)
set -euo pipefail
build=$(realpath "${1:-build/dev}")
bench=$build/bench/notes_pane_bench
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=$work HOME=$work XDG_CONFIG_HOME=$work/.config

# shape bytes: text = lines of 40 kanji; empty = empty lines; line = one line of kanji;
# nobreak = one line of letters without a break point.
# A case "paste SHAPE BYTES" pastes the file's text into the empty pane instead of opening it.
cases=(
  "text 65536" "text 1048576" "text 4194300" "text 4194302" "text 4194304"
  "text 4194305" "paste text 1048576" "paste text 4194200" "paste text 4194305"
  "empty 65536" "empty 131072" "empty 131074"
  "line 32768" "line 32770"
  "nobreak 4096" "nobreak 16384" "nobreak 16385"
)
printf '%-11s %9s %7s %7s %8s %7s %8s %9s %9s  %s\n' shape bytes lines longest open_ms key_ms \
  save_ms grown_kib peak_kib note
for c in "${cases[@]}"; do
  mode=()
  if [[ $c == paste* ]]; then mode=(--paste); c=${c#paste }; fi
  read -r shape bytes <<<"$c"
  file=$work/$shape-$bytes.txt
  "$bench" --make "$shape" "$bytes" "$file"
  out=$("$bench" "${mode[@]}" "$file" 2>"$work/said" | tail -1)
  [[ ${#mode[@]} -gt 0 ]] && shape="paste:$shape"
  read -r size lines longest open key save base opened peak <<<"$out"
  note=$(grep -m1 -o '[^。]*まで' "$work/said" || true)
  printf '%-11s %9s %7s %7s %8s %7s %8s %9s %9s  %s\n' "$shape" "$size" "$lines" "$longest" \
    "$open" "$key" "$save" "$((peak - base))" "$peak" "${note:+refused: $note}"
done
