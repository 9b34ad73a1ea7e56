#!/usr/bin/env bash
# Installs every Debian package Penmoor needs to build, test and run. Quick when all are present.
set -euo pipefail

packages=(
  # build
  cmake ninja-build g++ pkg-config
  # Qt 6 Widgets, Network, Test, Charts and tools (Charts needs the OpenGL development files)
  qt6-base-dev qt6-base-dev-tools qt6-charts-dev libqt6opengl6-dev qt6-svg-dev libgl-dev
  # core libraries and test frameworks
  libzip-dev zipcmp zipmerge ziptool libgtest-dev libgmock-dev libbenchmark-dev
  # regular expressions in linear time (search and replace)
  libre2-dev
  # spelling: the dictionary engine and the English dictionaries
  libnuspell-dev hunspell-en-us hunspell-en-gb
  # sanitizers and fuzzing (clang with its runtime)
  clang libclang-rt-14-dev clang-format
  # benchmark peers
  libinih-dev unrtf
  # display, screenshots, fonts
  xvfb xauth imagemagick x11-utils fonts-dejavu-core fonts-liberation fontconfig
  # e-book validation
  epubcheck
)

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$p")
done

if ((${#missing[@]} == 0)); then
  exit 0
fi

echo "Installing: ${missing[*]}"
sudo_cmd=()
if [[ $(id -u) -ne 0 ]]; then sudo_cmd=(sudo); fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq || true
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
