#!/usr/bin/env bash
# Fails when a committed C++ source differs from what .clang-format makes of it, naming each such file
# and the lines clang-format would change. Only the files git tracks are checked.
set -euo pipefail
cd "$(dirname "$0")/.."
git ls-files -z -- '*.c' '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror
