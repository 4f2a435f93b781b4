#!/usr/bin/env bash
# Fails when a C or C++ source of the project differs from what .clang-format makes of it, naming each
# such file and the lines clang-format would change.
set -euo pipefail
cd "$(dirname "$0")/.."
find app engine tests -type f \( -name '*.c' -o -name '*.cpp' -o -name '*.h' \) -print0 | sort -z |
  xargs -0 clang-format --dry-run --Werror
