#!/usr/bin/env bash
# Installs the Debian packages the panel and its tests need, only those that
# are missing. Needs root (or sudo) when anything is missing.
set -euo pipefail

packages=(
  cmake g++ pkg-config ccache dpkg-dev
  libsdl2-dev libcairo2-dev libpango1.0-dev librsvg2-dev
  libcurl4-openssl-dev libminizip-dev zlib1g-dev
  nlohmann-json3-dev libpugixml-dev libsimpleini-dev
  fonts-noto-cjk
  googletest libgtest-dev libbenchmark-dev
  libx11-dev fontconfig desktop-file-utils
  xvfb xdotool x11-apps xcompmgr imagemagick python3 zip librsvg2-bin
  clang libclang-rt-14-dev
)

missing=()
for package in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$package")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "Installing: ${missing[*]}"
sudo_cmd=()
[[ $(id -u) -eq 0 ]] || sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
