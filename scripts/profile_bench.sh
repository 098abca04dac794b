#!/usr/bin/env bash
# Times a save-file round trip (write the profile's bytes, read them back)
# side by side: our codec (Release build, Google Benchmark) and .NET's
# BinaryFormatter under Mono, on the same profile files, written by .NET.
# Prints one row per profile with both medians and the ratio.
# Usage: scripts/profile_bench.sh [BUILD_JOBS]     (default 6)
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${1:-6}
out=build/profile-bench
mkdir -p "$out"

echo "== building the .NET side" >&2
peer=$(scripts/peer.sh "$out/peer")
peer_dir=$(dirname "$peer")
mcs -nologo -optimize+ -r:"$peer_dir/Assembly-CSharp.dll" -out:"$peer_dir/profile_bench_mono.exe" scripts/profile_bench_mono.cs

echo "== writing the profiles with .NET" >&2
/usr/bin/python3 - "$out" <<'PY'
import json, sys
out = sys.argv[1]
numbers = [{"Value": 2 << ((x + y) % 11), "X": x, "Y": y} for y in range(12) for x in range(5)]
profiles = {
    "full-board": {"BestScore": 123456, "Ruby": 42, "Themes": ["classic", "neon", "wood", "candy"],
                   "CurrentTheme": "neon", "HasSaved": True,
                   "SavedData": {"Numbers": numbers, "GridPosX": 0, "GridPosY": -2.75, "Score": 98765}},
    "1000-themes": {"BestScore": 5, "Ruby": 1, "Themes": ["theme-%04d" % i for i in range(1000)],
                    "CurrentTheme": "theme-0007"},
}
for name, profile in profiles.items():
    with open(f"{out}/{name}.json", "w") as f:
        json.dump(profile, f)
PY
files=()
for name in full-board 1000-themes; do
  mono "$peer" write "$out/$name.bin" "$out/$name.json"
  files+=("$out/$name.bin")
done

echo "== building our side (release preset)" >&2
cmake --preset release >/dev/null
cmake --build --preset release -j "$jobs" --target upshot_bench >/dev/null

# The machine may be busy with other work: the two sides take turns, three
# rounds each, and each side's median round is compared.
echo "== timing" >&2
for round in 1 2 3; do
  MONO_PATH="$peer_dir" mono "$peer_dir/profile_bench_mono.exe" "${files[@]}" >"$out/mono-$round.txt"
  UPSHOT_BENCH_PROFILES=$(IFS=:; echo "${files[*]}") build/release/tests/bench/upshot_bench \
    --benchmark_filter='BM_RoundTripFile/' --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
    --benchmark_min_time=0.3 --benchmark_format=json >"$out/ours-$round.json" 2>/dev/null
done

/usr/bin/python3 - "$out" <<'PY'
import json, os, statistics, sys
out = sys.argv[1]
mono, ours = {}, {}
for round in (1, 2, 3):
    for line in open(f"{out}/mono-{round}.txt"):
        name, us = line.split()
        mono.setdefault(name, []).append(float(us))
    for b in json.load(open(f"{out}/ours-{round}.json"))["benchmarks"]:
        if b.get("aggregate_name") == "median":
            scale = {"ns": 1e-3, "us": 1.0, "ms": 1e3}[b["time_unit"]]
            ours.setdefault(b["run_name"].split("/", 1)[1], []).append(b["real_time"] * scale)
print(f"{'profile':<18}{'bytes':>8}{'ours (us)':>12}{'Mono (us)':>12}{'ratio':>8}")
for name in mono:
    size = os.path.getsize(f"{out}/{name}")
    a, b = statistics.median(ours[name]), statistics.median(mono[name])
    print(f"{name[:-4]:<18}{size:>8}{a:>12.1f}{b:>12.1f}{b / a:>7.1f}x")
PY
