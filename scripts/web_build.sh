#!/usr/bin/env bash
# Builds the browser version into build/web/site (installs what is missing first).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh web
export NODE_PATH=/usr/share/nodejs
cmake --preset web >/dev/null
cmake --build --preset web -j "${JOBS:-$(nproc)}"
