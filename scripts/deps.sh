#!/usr/bin/env bash
# Makes sure the Debian packages the game builds and runs with are here.
# As root it installs what is missing; otherwise it prints the apt-get line and stops.
set -euo pipefail
PACKAGES=(cmake g++ make pkg-config libbullet-dev librecast-dev libsdl2-dev libsdl2-ttf-dev
  libepoxy-dev libopenal-dev nlohmann-json3-dev libgtest-dev libgmock-dev libbenchmark-dev
  libstb-dev libharfbuzz-dev libfontconfig-dev fonts-noto-cjk fonts-droid-fallback fonts-tlwg-garuda-ttf fonts-tlwg-loma-ttf
  fonts-dejavu-core xvfb xauth
  clang libclang-rt-14-dev)  # clang and libFuzzer: the fuzz targets
missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
if [ "$(id -u)" -ne 0 ]; then
  echo "Murkhaven needs these Debian packages. Install them with:" >&2
  echo "  sudo apt-get update && sudo apt-get install -y ${missing[*]}" >&2
  exit 1
fi
echo "Installing: ${missing[*]}"
apt-get update
DEBIAN_FRONTEND=noninteractive apt-get install -y "${missing[@]}"
