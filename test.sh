#!/usr/bin/env bash
# Installs what Penmoor needs, checks the formatting, builds with GCC and runs every test through
# ctest; then builds the whole tree again with Clang under AddressSanitizer and
# UndefinedBehaviorSanitizer and runs every test and the fuzz corpus replays there too.
set -euo pipefail
cd "$(dirname "$0")"

./scripts/install-deps.sh
./scripts/check-format.sh
jobs=$(nproc)

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPENMOOR_WERROR=ON
cmake --build build -j "$jobs"
(cd build && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$jobs")

cmake -S . -B build-clang -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
      -DPENMOOR_WERROR=ON -DPENMOOR_SANITIZE=ON -DPENMOOR_BENCH=OFF
cmake --build build-clang -j "$jobs"
(cd build-clang && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$jobs")
