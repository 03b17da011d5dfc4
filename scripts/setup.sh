#!/usr/bin/env bash
# Installs the Debian packages the project builds and tests with, skipping those present,
# and the npm packages of package.json (the browser test's). With --play, only what
# building and playing the game needs (scripts/play.sh): no test tools, no web build.
set -euo pipefail

# The game and the tool: compilers, the libraries they link, Python for the icons.
play_packages=(
  build-essential cmake ninja-build pkg-config python3
  libsdl2-dev libgles-dev libegl-dev libglm-dev libtweeny-dev libstb-dev
  nlohmann-json3-dev libcli11-dev
  # Sound on the desktop.
  libopenal-dev
)
packages=(
  "${play_packages[@]}" git
  libgtest-dev libgmock-dev libbenchmark-dev
  # vorbis-tools encodes the synthesised sounds (assets/sounds).
  vorbis-tools
  # clang builds the second CI configuration and the fuzz targets; its sanitizer runtimes
  # and llvm-symbolizer (in llvm) come separately.
  clang libclang-rt-14-dev llvm
  fonts-dejavu-core
  # The web test fetches the page as served.
  curl
  # The web build and its test in a real browser; brotli only prints a second size.
  emscripten chromium brotli
)
# Node and npm drive the browser test. A machine that has them (from another source) keeps
# them; Debian's are installed otherwise.
command -v node >/dev/null || packages+=(nodejs)
command -v npm >/dev/null || packages+=(npm)
play_only=""
if [ "${1:-}" = "--play" ]; then
  play_only=1
  packages=("${play_packages[@]}")
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  if [ "$(id -u)" -ne 0 ]; then
    sudo="sudo"
  fi
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

[ -n "$play_only" ] && exit 0

# The npm packages of package.json, exactly as the lockfile has them, again only when the
# lockfile changed since the last install.
cd "$(dirname "$0")/.."
if ! cmp -s package-lock.json node_modules/.carpool-installed-lock 2>/dev/null; then
  npm ci --no-audit --no-fund
  cp package-lock.json node_modules/.carpool-installed-lock
fi
