#!/usr/bin/env bash
# Installs the Debian packages the web build needs, on top of scripts/setup.sh:
# the compiler for WebAssembly, the three browser engines the page is tested
# in, the font subsetter, the compressors and the tools that fetch and unpack
# Debian's source packages.
# Safe to run again: packages that are already there are left alone.
set -euo pipefail

packages=(
  emscripten        # emcc, clang 14 for wasm32, libc++ 13, node
  chromium          # the headless browser test and the screenshots
  firefox-esr       # the play-through in Gecko, over its own WebDriver BiDi socket
  webkit2gtk-driver # the play-through in WebKit: WebKitWebDriver and its MiniBrowser
  xvfb              # a display for Firefox's and WebKit's drawing
  python3-websocket # the browser test talks to Chromium over its debugging socket
  fonttools         # pyftsubset: the fonts cut down to the game's characters
  dpkg-dev          # apt-get source unpacks with dpkg-source
  tcl               # tclsh: SQLite's one-file source is generated from its tree
  gzip
  brotli            # the page's files precompressed for the browsers that take it
)

missing=()
for p in "${packages[@]}"; do
  # Compared whole, not piped to `grep -q`, which may stop reading first.
  if [ "$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)" != "install ok installed" ]; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
echo "web setup: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
