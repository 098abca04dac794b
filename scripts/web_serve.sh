#!/usr/bin/env bash
# Builds the browser version and serves it on this machine until Ctrl+C.
# Usage: scripts/web_serve.sh [--port N] [--host ADDRESS]
# The default host is 127.0.0.1: browsers run the offline service worker only on
# localhost or https. --host 0.0.0.0 lets a phone on the same network play (without
# the offline part, over plain http).
set -euo pipefail
cd "$(dirname "$0")/.."
port=8080
host=127.0.0.1
while [ $# -gt 0 ]; do
  case "$1" in
    --port) port=${2:?--port needs a number}; shift 2 ;;
    --host) host=${2:?--host needs an address}; shift 2 ;;
    *) echo "web_serve.sh: unknown option $1 (try --port N or --host ADDRESS)" >&2; exit 2 ;;
  esac
done
scripts/web_build.sh
shown=$host
[ "$host" = 127.0.0.1 ] && shown=localhost
echo "Upshot in the browser: open http://$shown:$port/   (Ctrl+C stops the server)"
exec /usr/bin/python3 -m http.server "$port" --bind "$host" --directory build/web/site
