#!/usr/bin/env bash
# Installs the Debian packages gelhold builds with, when any is missing.
# Sourced by play.sh and test.sh; safe to run again.
set -euo pipefail

GELHOLD_PACKAGES=(
  build-essential cmake ninja-build pkg-config clang
  libpugixml-dev libfmt-dev nlohmann-json3-dev libcli11-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev fonts-wqy-microhei
  desktop-file-utils appstream
  libunibreak-dev
)

missing=()
for p in "${GELHOLD_PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  [[ $(id -u) -ne 0 ]] && sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
fi
