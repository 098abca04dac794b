#!/usr/bin/env bash
# Instructions per drawn frame, counted by callgrind (the same on every
# machine, unlike times): an idle menu, an idle board (numbers at rest) and
# a busy board (shots resolving), each against its ceiling below. Runs the
# frames of BM_DrawnFrameInstructions (tests/bench/frame_instructions_bench.cpp)
# in the optimised build under callgrind; prints each figure, fails when one
# is over its budget.
# Usage: scripts/callgrind_budget.sh [path to upshot_bench]
set -euo pipefail
cd "$(dirname "$0")/.."
bench=${1:-build/ci/tests/bench/upshot_bench}
command -v valgrind >/dev/null || { echo "callgrind budget: valgrind is not installed (scripts/deps.sh test)"; exit 1; }
[ -x "$bench" ] || { echo "callgrind budget: no $bench; build the ci preset first"; exit 1; }

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
valgrind --tool=callgrind --collect-atstart=no --callgrind-out-file="$out/frames.%p" \
  "$bench" --benchmark_filter='^BM_DrawnFrameInstructions' >"$out/log" 2>&1 ||
  { cat "$out/log"; echo "callgrind budget: the frames did not run"; exit 1; }
if grep -q "ERROR OCCURRED" "$out/log"; then
  grep "ERROR OCCURRED" "$out/log"
  exit 1
fi

# The targets: an idle menu or board at most 25,000, a busy board 80,000.
# The menu holds its target; the boards do not yet (every renderer's pose is
# folded up its parents each frame, and the interface and text passes walk
# everything they draw), so for them the check holds today's figure with a
# small margin (about 51,400 and 91,400), so that nothing grows unseen, and
# prints the target beside it.
declare -A target=([idle-menu]=25000 [idle-board]=25000 [busy-board]=80000)
declare -A budget=([idle-menu]=25000 [idle-board]=52400 [busy-board]=93200)
declare -A seen=()
status=0
for f in "$out"/frames.*; do
  # Each dump names its scene and frame count: "Client Request: idle-menu/60".
  name=$(sed -n 's/^desc: Trigger: Client Request: //p' "$f")
  [ -n "$name" ] || continue
  scene=${name%/*}
  frames=${name#*/}
  total=$(sed -n 's/^summary: \([0-9]*\).*/\1/p' "$f")
  [ -n "$total" ] || total=$(sed -n 's/^totals: \([0-9]*\).*/\1/p' "$f")
  per=$((total / frames))
  limit=${budget[$scene]:-}
  [ -n "$limit" ] || continue
  seen[$scene]=1
  verdict=ok
  if [ "$per" -gt "$limit" ]; then verdict="OVER BUDGET"; status=1; fi
  if [ "$per" -gt "${target[$scene]}" ] && [ "$verdict" = ok ]; then verdict="within its ceiling, over the target ${target[$scene]}"; fi
  printf '  %-11s %8d instructions a frame (ceiling %d): %s\n' "$scene" "$per" "$limit" "$verdict"
done
for scene in "${!budget[@]}"; do
  if [ -z "${seen[$scene]:-}" ]; then echo "callgrind budget: no figure for $scene"; status=1; fi
done
exit $status
