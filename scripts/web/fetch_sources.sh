#!/usr/bin/env bash
# Fetches the Debian source packages of the libraries the web build compiles
# for WebAssembly, into CACHE/src (one folder per package).
#
# apt does the fetching through a deb-src list of our own, kept in the cache:
# the machine's apt configuration is not touched, and apt checks the archive's
# signatures and every file's hash as for any install. Nothing else is
# downloaded. Already unpacked sources are kept.
#
#   scripts/web/fetch_sources.sh CACHE
set -euo pipefail

cache="$(realpath -m "${1:?usage: fetch_sources.sh CACHE}")"
packages=(libsdl2 bullet sqlite3 freetype libsdl2-ttf zlib libpng1.6)
keyring=/usr/share/keyrings/debian-archive-keyring.gpg
mirror="${WEB_DEBIAN_MIRROR:-http://deb.debian.org/debian}"
security="${WEB_DEBIAN_SECURITY:-http://deb.debian.org/debian-security}"
suite="$(. /etc/os-release && echo "${VERSION_CODENAME:-bookworm}")"

mkdir -p "$cache/src"
have_all=1
for p in "${packages[@]}"; do
  [ -f "$cache/src/$p.dir" ] && [ -d "$cache/src/$(cat "$cache/src/$p.dir")" ] || have_all=0
done
[ "$have_all" = 1 ] && exit 0

# Two fetches at once (two checkouts sharing the cache) wait for each other.
exec 9>"$cache/.fetch_sources.lock"
flock 9
apt="$cache/apt"
mkdir -p "$apt/lists/partial" "$apt/archives/partial" "$apt/sources.list.d"
cat > "$apt/sources.list.d/debian-src.sources" <<SOURCES
Types: deb-src
URIs: $mirror
Suites: $suite $suite-updates
Components: main
Signed-By: $keyring

Types: deb-src
URIs: $security
Suites: $suite-security
Components: main
Signed-By: $keyring
SOURCES
: > "$apt/sources.list"
opts=(
  -o "Dir::Etc::SourceList=$apt/sources.list"
  -o "Dir::Etc::SourceParts=$apt/sources.list.d"
  -o "Dir::State::Lists=$apt/lists"
  -o "Dir::Cache::Archives=$apt/archives"
  -o "Dir::Cache::pkgcache=" -o "Dir::Cache::srcpkgcache="
  -o "APT::Sandbox::User=root"
)
echo "web: fetching the source lists"
apt-get "${opts[@]}" -qq update

cd "$cache/src"
for p in "${packages[@]}"; do
  if [ -f "$p.dir" ] && [ -d "$(cat "$p.dir")" ]; then continue; fi
  echo "web: fetching the source of $p"
  rm -rf "fetch-$p" && mkdir "fetch-$p"
  (cd "fetch-$p" && apt-get "${opts[@]}" -qq source "$p" >/dev/null)
  # find stops at the first folder itself: a `| head -1` would break its pipe.
  dir="$(find "fetch-$p" -mindepth 1 -maxdepth 1 -type d -printf '%f\n' -quit)"
  if [ -z "$dir" ]; then
    echo "web: apt-get source $p unpacked no folder" >&2
    exit 1
  fi
  rm -rf "$dir" && mv "fetch-$p/$dir" "$dir" && rm -rf "fetch-$p"
  echo "$dir" > "$p.dir"
done
