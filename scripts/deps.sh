#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, only those missing.
# Usage: scripts/deps.sh build|web|test (web: the browser build too; test: everything)
set -euo pipefail

build_pkgs=(g++ cmake ninja-build nlohmann-json3-dev libgtest-dev libgmock-dev libbenchmark-dev
  libsdl2-dev libstb-dev fonts-dejavu-core libcurl4-openssl-dev zlib1g-dev
  libcpp-httplib-dev libsqlite3-dev libpq-dev libssl-dev pkg-config)
test_pkgs=(clang-format mono-mcs mono-runtime clang libclang-rt-14-dev sox chromium xvfb xdotool valgrind postgresql python3)
web_pkgs=(emscripten node-acorn node-terser python3-fonttools binaryen wabt zopfli)

wanted=("${build_pkgs[@]}")
case "${1:-build}" in
  web) wanted+=("${web_pkgs[@]}") ;;
  test) wanted+=("${test_pkgs[@]}" "${web_pkgs[@]}") ;;
esac

missing=()
for p in "${wanted[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
# Node and npm may come from elsewhere than Debian; only missing ones are installed.
if [ "${1:-build}" = test ]; then
  command -v node >/dev/null || missing+=(nodejs)
  command -v npm >/dev/null || missing+=(npm)
fi
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing missing packages: ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq || true
"${sudo_cmd[@]}" apt-get install -y -qq "${missing[@]}"
