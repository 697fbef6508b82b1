#!/usr/bin/env bash
# Prints what a phone downloads on its first visit to the page: every file of
# the page (the service worker keeps them all), each in the best encoding
# make web wrote for it, as scripts/web/serve.py sends it. The browser test
# weighs the same visit through serve.py itself (headers included).
set -euo pipefail
page="${1:?usage: page_size.sh PAGE_FOLDER}"
total=0
served_total=0
for f in "$page"/*; do
  case "$f" in *.gz | *.br) continue ;; esac
  size=$(stat -c %s "$f")
  served=$size
  for encoded in "$f.br" "$f.gz"; do
    if [ -f "$encoded" ] && [ "$(stat -c %s "$encoded")" -lt "$served" ]; then
      served=$(stat -c %s "$encoded")
    fi
  done
  total=$((total + size))
  served_total=$((served_total + served))
done
printf 'web: a first visit %d bytes, %d as served (%s)\n' "$total" "$served_total" "$page"
