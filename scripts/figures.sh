#!/usr/bin/env bash
# Measures every figure docs/benchmarks.md shows and writes that page: the
# benchmarks (release build, pinned to one core, medians of repetitions), the
# instructions per frame under callgrind (over whole cycles of shots, not a few
# frames), the browser site's size and what a first visit fetches, the page's
# times in headless Chromium, and the peak memory of a long session. The page is
# only ever written by this script: run it again rather than editing a figure.
# Usage: scripts/figures.sh            (about 20 minutes)
#        FIGURES_QUICK=1 scripts/figures.sh   (short runs, to try the script)
#        $FIGURES_CPU: the core the benchmarks run on (default 1)
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh test
quick=${FIGURES_QUICK:-}
jobs=${JOBS:-6}
min_time=0.5 repetitions=5 callgrind_time=4 soak_runs=1000
if [ -n "$quick" ]; then min_time=0.01 repetitions=1 callgrind_time=0.2 soak_runs=30; fi
page=docs/benchmarks.md
work=$(mktemp -d "${TMPDIR:-/tmp}/upshot-figures-XXXXXX")
trap 'rm -rf "$work"' EXIT

echo "== figures: release build"
cmake --preset release >/dev/null
cmake --build --preset release -j "$jobs" --target upshot_bench upshot >/dev/null
bench=build/release/tests/bench/upshot_bench
pin=()
if command -v taskset >/dev/null; then pin=(taskset -c "${FIGURES_CPU:-1}"); fi

echo "== figures: benchmarks ($repetitions repetitions of at least $min_time s each)"
"${pin[@]}" "$bench" --benchmark_min_time="$min_time" --benchmark_repetitions="$repetitions" \
  --benchmark_report_aggregates_only=true --benchmark_out="$work/bench.json" --benchmark_out_format=json \
  >"$work/bench.txt"
# A benchmark that finds the game elsewhere than its name says, or misses its
# budget, reports an error: the page shows it in place of the figure, and the
# script fails once the page is written.
benchmark_errors=$({ grep "ERROR OCCURRED" "$work/bench.txt" || true; } | awk '{ print $1 }' | sort -u | wc -l)

# Instructions inside World::Frame per call, each benchmark in a process of its
# own: the inclusive cost of every call of the frame over the number of calls.
echo "== figures: instructions per frame (callgrind)"
callgrind_benchmarks=('BM_BusyBoardFrame/columns:5' 'BM_BusyBoardFrameOnly/columns:5/manual_time'
  'BM_BusyBoardFrameOnly/columns:10/manual_time' 'BM_BusyBoardFrameOnly/columns:17/manual_time'
  'BM_BoardAtRestFrame/columns:5' 'BM_BoardAtRestFrame/columns:17')
: >"$work/callgrind.txt"
for name in "${callgrind_benchmarks[@]}"; do
  out="$work/callgrind.$(echo "$name" | tr -c 'A-Za-z0-9\n' _)"
  valgrind --tool=callgrind --callgrind-out-file="$out" "$bench" --benchmark_filter="^$name\$" \
    --benchmark_min_time="$callgrind_time" >/dev/null 2>&1
  python3 - "$name" "$out" >>"$work/callgrind.txt" <<'EOF'
import re, sys
name, path = sys.argv[1], sys.argv[2]
names, calls, instructions, pending = {}, 0, 0, False
for line in open(path):
    match = re.match(r'(c?)fn=\((\d+)\)(?: (.*))?', line)
    if match and not match.group(1):
        if match.group(3): names[match.group(2)] = match.group(3).strip()
        pending = False
        continue
    match = re.match(r'cfn=\((\d+)\)(?: (.*))?', line)
    if match:
        if match.group(2): names[match.group(1)] = match.group(2).strip()
        pending = names.get(match.group(1)) == 'Engine::World::Frame(double)'
        continue
    if pending and line.startswith('calls='):
        calls += int(line.split('=')[1].split()[0])
        continue
    if pending and calls and line[:1] in '0123456789+-*':
        instructions += int(line.split()[-1])
        pending = False
if calls == 0: sys.exit(f'figures.sh: no frame ran in {name}')
print(f'{name}\t{calls}\t{instructions / calls:.0f}')
EOF
done

echo "== figures: the browser site"
JOBS=$jobs scripts/web_build.sh >/dev/null
if [ ! -d node_modules/playwright-core ]; then npm ci --no-audit --no-fund --loglevel=error; fi
UPSHOT_SITE_BUDGET_KB=100000 scripts/site_size.sh >"$work/site.txt"
node tests/web/measure.mjs >"$work/browser.txt"

echo "== figures: a long session's memory ($soak_runs runs)"
soak_status=0
SOAK_SANITIZED=0 scripts/soak.sh "$soak_runs" >"$work/soak.txt" 2>&1 || soak_status=$?

echo "== figures: writing $page"
python3 - "$work" "$page" "$soak_status" "$repetitions" "$min_time" <<'EOF'
import json, re, subprocess, sys, datetime, os
work, page, soak_status, repetitions, min_time = sys.argv[1:6]

def us(ns):
    for unit, scale in (('s', 1e9), ('ms', 1e6), ('µs', 1e3)):
        if ns >= scale: return f'{ns / scale:.3g} {unit}'
    return f'{ns:.3g} ns'

def number(value):
    if abs(value) >= 1000: return f'{value:,.0f}'
    return f'{value:.3g}'

report = json.load(open(f'{work}/bench.json'))
scale = {'ns': 1, 'us': 1e3, 'ms': 1e6, 's': 1e9}
rows, errored = [], set()
for b in report['benchmarks']:
    if b.get('run_type') == 'aggregate' and b.get('aggregate_name') != 'median': continue
    name = b.get('run_name', b['name'])
    if name.endswith('_BigO') or name.endswith('_RMS'): continue
    unit = scale.get(b.get('time_unit', 'ns'), 1)
    skip = {'name', 'run_name', 'run_type', 'repetitions', 'repetition_index', 'threads', 'iterations', 'real_time',
            'cpu_time', 'time_unit', 'family_index', 'per_family_instance_index', 'aggregate_name', 'aggregate_unit',
            'label', 'error_occurred', 'error_message'}
    counters = ', '.join(f'{k} {number(v)}' for k, v in b.items() if k not in skip and isinstance(v, (int, float)))
    label = b.get('label', '')
    if b.get('error_occurred'):
        # Each repetition reports it: shown once.
        if name not in errored: rows.append(f"| `{name}` | **error** | | {b.get('error_message', '')} |")
        errored.add(name)
        continue
    rows.append(f"| `{name}` | {us(b['real_time'] * unit)} | {us(b['cpu_time'] * unit)} | {', '.join(x for x in (label, counters) if x)} |")

ctx = report['context']
commit = subprocess.run(['git', 'rev-parse', '--short', 'HEAD'], capture_output=True, text=True).stdout.strip()
dirty = subprocess.run(['git', 'status', '--porcelain', '--untracked-files=no'], capture_output=True, text=True).stdout.strip()
cpu = next((l.split(':', 1)[1].strip() for l in open('/proc/cpuinfo') if l.startswith('model name')), 'unknown')
out = []
out.append('# Benchmarks\n')
out.append('Written by `scripts/figures.sh`; every figure here is measured by that script and by nothing else, '
           'so run it again rather than editing this page.\n')
out.append(f"Measured {datetime.datetime.now(datetime.timezone.utc):%Y-%m-%d %H:%M} UTC at commit {commit}"
           f"{' (with changes not committed)' if dirty else ''}, on {cpu} ({ctx.get('num_cpus')} cores, "
           f"shared with other work, so wall times vary; instruction counts do not).\n")
out.append('## Benchmarks\n')
out.append(f'The release build (`tests/bench`), pinned to one core: the median of {repetitions} repetitions of at '
           f'least {min_time} s each. What each one measures is said above it in its source; each checks that it '
           'measures what its name says, and `./test` runs every one once.\n')
out.append('| benchmark | wall | CPU | counters |')
out.append('|---|---|---|---|')
out += rows
out.append('\n## Instructions per frame\n')
out.append('Callgrind, the instructions of every call of `World::Frame` (all it calls included) over the number of '
           'calls, each benchmark alone and long enough for many cycles of shots and refills:\n')
out.append('| benchmark | frames | instructions a frame |')
out.append('|---|---|---|')
for line in open(f'{work}/callgrind.txt'):
    name, calls, per = line.rstrip('\n').split('\t')
    out.append(f'| `{name}` | {int(calls):,} | {int(per):,} |')
out.append('\n## The browser site\n')
out.append('`scripts/site_size.sh` (which `./test` runs against its budget): each file of `build/web/site` as a '
           'server sends it, gzip at level 9 or as it is when smaller.\n')
out.append('| file | sent | raw |')
out.append('|---|---|---|')
for line in open(f'{work}/site.txt'):
    m = re.match(r'\s+(\S+)\s+([\d.]+) sent\s+([\d.]+) raw', line)
    if m: out.append(f'| `{m.group(1)}` | {m.group(2)} KB | {m.group(3)} KB |')
    m = re.match(r'\s+all\s+([\d.]+) KB sent, budget (\d+) KB', line)
    if m: out.append(f'| all | **{m.group(1)} KB** | |')
out.append('\nIn headless Chromium on localhost (`tests/web/measure.mjs`):\n')
for line in open(f'{work}/browser.txt'):
    out.append(f'- {line.strip()}')
out.append('\n## Memory over a long session\n')
soak = open(f'{work}/soak.txt').read()
m = re.search(r'peak RSS after run 10: (\d+) KB; after run (\d+): (\d+) KB \(([+-][\d.]+) %\)', soak)
if m:
    out.append(f'Greedy autoplay runs one after another in one session of the optimised build (`scripts/soak.sh`, '
               f'memory session only): peak resident memory {int(m.group(1)):,} KB after run 10, '
               f'{int(m.group(3)):,} KB after run {int(m.group(2)):,} ({m.group(4)} %; the check allows 5 %'
               f"{', and failed' if soak_status != '0' else ''}).")
else:
    out.append('The memory session did not report: ' + soak.strip().splitlines()[-1])
out.append('\nThe round trip of a profile beside .NET\'s own BinaryFormatter needs Mono: `scripts/profile_bench.sh`.')
os.makedirs(os.path.dirname(page), exist_ok=True)
open(page, 'w').write('\n'.join(out) + '\n')
EOF
echo "== figures: done ($page)"
if [ "$benchmark_errors" -ne 0 ]; then
  grep "ERROR OCCURRED" "$work/bench.txt" >&2
  echo "figures.sh: $benchmark_errors benchmarks reported an error (shown on the page in place of their figures)." >&2
  exit 1
fi
