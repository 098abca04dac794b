#!/usr/bin/env bash
# Builds the browser version and drives it in headless Chromium (tests/web).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh test
scripts/web_build.sh
# playwright-core as pinned by package-lock.json; installed again only when the lock changes.
if ! cmp -s package-lock.json node_modules/.upshot-installed-lock 2>/dev/null; then
  npm ci --no-audit --no-fund --loglevel=error
  cp package-lock.json node_modules/.upshot-installed-lock
fi
# The desktop build's save tool writes the save file the page must load, and its
# score server is the one the page talks to.
if [ ! -x build/ci/upshot ] || [ ! -x build/ci/server/upshot-server ]; then
  cmake --preset ci >/dev/null
  cmake --build --preset ci -j "${JOBS:-$(nproc)}" --target upshot upshot-server
fi
echo "== web: browser tests"
# The tests drive the page through doors the shipped site does not have.
UPSHOT_SITE_DIR="${UPSHOT_SITE_DIR:-$PWD/build/web/tested-site}" node --test --test-concurrency=1 tests/web/
