#!/usr/bin/env bash
# Installs what Penmoor needs, builds it and opens the sample project (or the project named).
# Without a display it says so and does the headless part of the job with penmoor-cli instead.
set -euo pipefail
cd "$(dirname "$0")"

./scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)" --target penmoor penmoor-cli

if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
  echo "No display is available, so Penmoor's window cannot open here."
  echo "Making the sample project's book with penmoor-cli instead:"
  build/src/cli/penmoor-cli book samples/GullPoint.penmoorProj
  echo "The book is in $(pwd)/samples/Export/: open the .html page in a browser or the .epub in an e-book reader."
  exit 0
fi
if (($# == 0)); then
  set -- samples/GullPoint.penmoorProj
fi
exec build/src/ui/penmoor "$@"
