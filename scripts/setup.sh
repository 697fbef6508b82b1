#!/usr/bin/env bash
# Installs every Debian package Tight Spot needs to build, test and play.
# Safe to run again: packages that are already there are left alone.
set -euo pipefail

packages=(
  build-essential cmake pkg-config ninja-build
  libbullet-dev
  libsdl2-dev libsdl2-ttf-dev fonts-dejavu-core
  libgles-dev libegl-dev libgl1-mesa-dri
  libsqlite3-dev
  libpng-dev zlib1g-dev
  nlohmann-json3-dev libtinygltf-dev
  libcli11-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth x11-utils
  valgrind
  clang-format python3 git
)

missing=()
for p in "${packages[@]}"; do
  # Compared whole, not piped to `grep -q`, which may stop reading first.
  if [ "$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)" != "install ok installed" ]; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

sudo=""
if [ "$(id -u)" -ne 0 ]; then
  sudo="sudo"
fi

echo "setup: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
