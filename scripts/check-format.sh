#!/usr/bin/env bash
# Fails when a tracked C++ file differs from what .clang-format makes of it, naming each place.
set -euo pipefail
cd "$(dirname "$0")/.."

if ! git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --style=file --dry-run --Werror; then
  echo "Formatting differs from .clang-format; to mend it: git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format -i" >&2
  exit 1
fi
