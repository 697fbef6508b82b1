#!/usr/bin/env bash
# Prints what a phone downloads to open the page, as served and gzipped.
set -euo pipefail
page="${1:?usage: page_size.sh PAGE_FOLDER}"
total=0
gz_total=0
for f in "$page"/index.html "$page"/index.js "$page"/index.wasm "$page"/index.data; do
  size=$(stat -c %s "$f")
  gz=$(gzip -9 -c "$f" | wc -c)
  total=$((total + size))
  gz_total=$((gz_total + gz))
  printf 'web: %-11s %8d bytes, %8d gzipped\n' "$(basename "$f")" "$size" "$gz"
done
printf 'web: the page  %8d bytes, %8d gzipped (%s)\n' "$total" "$gz_total" "$page"
