#!/usr/bin/env bash
# Fails when a C++ file differs from the committed .clang-format style.
# `clang-format -i FILE` (or `make format`) puts a file right.
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files '*.h' '*.cpp')
clang-format --dry-run -Werror "${files[@]}"
