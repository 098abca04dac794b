#!/usr/bin/env bash
# Long-run check: RUNS whole runs, each replayed after the last as a player
# would, first under AddressSanitizer + UndefinedBehaviorSanitizer, which must
# report nothing and find no leak (in $SOAK_JOBS long sessions side by side,
# default 6), then RUNS greedy runs in one session of the optimised build,
# whose peak resident memory after the last run must be within a few percent
# of what it was after run 10. (The sanitizers hold freed memory back on purpose, so
# memory is measured without them.) A greedy run lasts about three minutes of
# game time: 1,000 of them take about 25 minutes of processor time under the sanitizers.
# Usage: scripts/soak.sh [RUNS] [BOT]    (default 1000 greedy; or $SOAK_RUNS, $SOAK_BOT)
#        $SOAK_RSS_PERCENT: the growth allowed, default 5
#        $SOAK_SANITIZED=0: the memory session only (scripts/figures.sh)
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-${SOAK_RUNS:-1000}}
bot=${2:-${SOAK_BOT:-greedy}}
allowed=${SOAK_RSS_PERCENT:-5}
if [ "$runs" -lt 20 ]; then echo "soak.sh: play at least 20 runs, so that run 10 is early." >&2; exit 2; fi

jobs=${SOAK_JOBS:-6}
sanitized=${SOAK_SANITIZED:-1}
presets=(ci)
if [ "$sanitized" != 0 ]; then presets=(asan ci); fi
for preset in "${presets[@]}"; do
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs" --target upshot >/dev/null
done

work=$(mktemp -d "${TMPDIR:-/tmp}/upshot-soak-XXXXXX")
trap 'rm -rf "$work"' EXIT
play=(--games "$runs" --bot "$bot" --quiet --data-dir "$work/data")

if [ "$sanitized" != 0 ]; then
  echo "== soak: $runs $bot runs in $jobs sessions under AddressSanitizer + UBSan"
  status=0
  ASAN_OPTIONS=detect_leaks=1:halt_on_error=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
    build/asan/upshot autoplay "${play[@]}" --jobs "$jobs" --session-runs $(( (runs + jobs - 1) / jobs )) \
    --out "$work/asan" >"$work/asan.out" 2>"$work/asan.err" || status=$?
  reports=$(grep -cE "ERROR: (AddressSanitizer|LeakSanitizer)|runtime error:|UndefinedBehaviorSanitizer" "$work/asan.err" || true)
  if [ "$status" -ne 0 ] || [ "$reports" -ne 0 ]; then
    echo "soak.sh: the sanitized session failed (exit status $status, $reports sanitizer reports):" >&2
    head -n 60 "$work/asan.err" >&2
    exit 1
  fi
  sed -n '2,3p' "$work/asan.out"
  echo "   0 sanitizer reports, 0 leaks"
fi

# The memory session plays greedy runs whatever the bot above: they reach
# every tile and text size in their first run, so the caches that fill once
# (glyph atlases, sprites) are nearly full by run 10 and what follows is growth.
# Random runs reach a new text size now and then for hundreds of runs. The
# pictures a late run could show first (a merge's burst caught by the
# picture of a run's end) are made with the first picture; what remains over
# 1,000 greedy runs is four steps of 128 to 256 KB (about +4 % in all).
echo "== soak: $runs greedy runs in one session of the optimised build, for its memory"
build/ci/upshot autoplay --games "$runs" --bot greedy --quiet --data-dir "$work/data" --jobs 1 --session-runs "$runs" \
  --out "$work/ci" >"$work/ci.out"
rss() { sed -n "${1}p" "$work/ci/runs.jsonl" | grep -o '"peakRssKb":[0-9]*' | cut -d: -f2; }
early=$(rss 10)
late=$(rss "$runs")
growth=$(awk -v a="$early" -v b="$late" 'BEGIN { printf "%+.1f", (b - a) * 100 / a }')
echo "   peak RSS after run 10: $early KB; after run $runs: $late KB ($growth %)"
if awk -v g="$growth" -v most="$allowed" 'BEGIN { exit !(g > most) }'; then
  echo "soak.sh: memory grew by more than $allowed % over the session." >&2
  exit 1
fi
echo "== soak: passed"
