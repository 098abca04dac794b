#!/usr/bin/env bash
# Long random-tap session: taps and double taps at random moments and places
# over every screen and popup, the back key now and then, in the optimised
# build, each seed a session of TAPS taps; fails at the first moment the
# player is left with no way on (no run going and no button that leads on).
# Usage: scripts/random_taps.sh [TAPS] [SEEDS]   (default 200000 taps, seeds 1 to 4;
#        or $RANDOM_TAPS, $RANDOM_TAPS_SEEDS; $RANDOM_TAPS_JOBS sessions side by side, default 4)
set -euo pipefail
cd "$(dirname "$0")/.."
taps=${1:-${RANDOM_TAPS:-200000}}
seeds=${2:-${RANDOM_TAPS_SEEDS:-4}}
jobs=${RANDOM_TAPS_JOBS:-4}
cmake --preset ci >/dev/null
cmake --build --preset ci -j 6 --target app_tests >/dev/null

work=$(mktemp -d "${TMPDIR:-/tmp}/upshot-taps-XXXXXX")
trap 'rm -rf "$work"' EXIT
echo "== random taps: $taps taps in each of $seeds sessions"
status=0
seq 1 "$seeds" | xargs -P "$jobs" -I{} sh -c \
  'UPSHOT_RANDOM_TAPS='"$taps"' UPSHOT_RANDOM_TAPS_SEED={} TMPDIR="'"$work"'" \
     build/ci/tests/app_tests --gtest_filter=RandomTaps.ThePlayerAlwaysHasAWayOn >"'"$work"'/{}.out" 2>&1 \
     || { echo "seed {} failed"; exit 1; }' || status=$?
for out in "$work"/*.out; do
  # A failed check says where it stranded; a crash leaves only the end of its output.
  if grep -q "Failure" "$out"; then
    grep -A4 "Failure" "$out" >&2
  elif ! grep -q "\[  PASSED  \]" "$out"; then
    grep -v '^\[warning\]' "$out" | tail -n 20 >&2
  fi
done
if [ "$status" -ne 0 ]; then echo "random_taps.sh: a session left the player stranded" >&2; exit 1; fi
echo "random_taps.sh: $seeds sessions of $taps taps, always a way on"
