#!/usr/bin/env bash
# Load test of the score server on loopback: CLIENTS players at once send RUNS
# distinct real runs (recorded first by the headless game), each played back
# by the server's workers. Reports throughput (runs a second, and runs per
# second of processor time the server and its workers used), the p50 and p99
# latency of a submission, and checks that nothing was lost or counted twice:
# every run answered 201 exactly once, each player's count and best as sent,
# every run sent again refused.
# Usage: scripts/server_load.sh [CLIENTS] [RUNS]     (default 50 clients, 2000 runs)
#        $LOAD_WORKERS: the server's workers (default: every core); $LOAD_JOBS:
#        recordings made side by side (default: every core)
set -euo pipefail
cd "$(dirname "$0")/.."
clients=${1:-50}
runs=${2:-2000}
cores=$(nproc)
workers=${LOAD_WORKERS:-$cores}
jobs=${LOAD_JOBS:-$cores}
if [ "$runs" -lt "$clients" ]; then echo "server_load.sh: send at least one run per client." >&2; exit 2; fi

cmake --preset ci >/dev/null
cmake --build --preset ci -j "$jobs" --target upshot upshot-server >/dev/null
game=$PWD/build/ci/upshot
server=$PWD/build/ci/server/upshot-server

work=$(mktemp -d "${TMPDIR:-/tmp}/upshot-load-XXXXXX")
server_pid=
cleanup() {
  if [ -n "$server_pid" ]; then kill "$server_pid" 2>/dev/null || true; wait "$server_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

echo "== server load: recording $runs runs ($jobs at a time)"
python3 - "$work/script.jsonl" <<'PY'
import json, sys
lines = [{"cmd": "frames", "n": 10}, {"cmd": "click", "name": "PlayBtn"}, {"cmd": "frames", "n": 5},
         {"cmd": "click", "name": "StartBtn"}, {"cmd": "frames", "n": 2}]
for shot in range(40):
    x = 108 + 216 * ((shot * 7 // 3) % 5)
    lines += [{"cmd": "press", "x": x, "y": 900}, {"cmd": "frames", "n": 1},
              {"cmd": "release", "x": x, "y": 900}, {"cmd": "frames", "n": 14}]
lines.append({"cmd": "frames", "n": 120})
with open(sys.argv[1], "w") as f:
    f.write("".join(json.dumps(l) + "\n" for l in lines))
PY
mkdir -p "$work/runs"
export game work
seq 1 "$runs" | xargs -P "$jobs" -I{} sh -c \
  '"$game" --headless --seed {} --data-dir "$work/data-{}" --record "$work/runs/{}.replay" <"$work/script.jsonl" >/dev/null 2>&1 && rm -rf "$work/data-{}"'
recorded=$(find "$work/runs" -name '*.replay' | wc -l)
if [ "$recorded" -ne "$runs" ]; then echo "server_load.sh: only $recorded of $runs runs were recorded." >&2; exit 1; fi

echo "== server load: $clients clients, $runs runs, $workers workers on $cores cores (SQLite)"
"$server" --db "$work/load.sqlite" --listen 127.0.0.1:0 --workers "$workers" --queue $((clients * 2)) \
  --rate-per-address 0 --rate-per-token 0 >"$work/server.out" 2>"$work/server.log" &
server_pid=$!
for _ in $(seq 100); do grep -q listening "$work/server.out" 2>/dev/null && break; sleep 0.1; done
port=$(sed -n 's/.*127\.0\.0\.1:\([0-9]*\).*/\1/p' "$work/server.out")
if [ -z "$port" ]; then echo "server_load.sh: the server did not start:" >&2; cat "$work/server.log" >&2; exit 1; fi

python3 - "$port" "$clients" "$work/runs" "$server_pid" <<'PY'
import http.client, json, os, random, sys, threading, time

port, clients, folder, server_pid = int(sys.argv[1]), int(sys.argv[2]), sys.argv[3], int(sys.argv[4])
files = sorted(os.listdir(folder), key=lambda n: int(n.split(".")[0]))
shares = [files[i::clients] for i in range(clients)]
ticks = os.sysconf("SC_CLK_TCK")

def cpu_seconds():
    # The server's own time and that of the workers it has reaped.
    fields = open(f"/proc/{server_pid}/stat").read().rsplit(")", 1)[1].split()
    return sum(int(fields[i]) for i in (11, 12, 13, 14)) / ticks

def request(conn, method, path, body=None, token=None):
    headers = {"Authorization": "Bearer " + token} if token else {}
    for attempt in range(200):
        conn.request(method, path, body=body, headers=headers)
        res = conn.getresponse()
        data = res.read()
        if res.status != 503:
            return res.status, data
        time.sleep(min(1.0, float(res.getheader("Retry-After", "1"))))
    return res.status, data

results = [None] * clients
def client(i):
    conn = http.client.HTTPConnection("127.0.0.1", port, timeout=120)
    status, data = request(conn, "POST", "/v1/players", json.dumps({"name": f"load-player-{i}"}))
    assert status == 201, (status, data)
    token = json.loads(data)["token"]
    latencies, statuses, scores = [], [], []
    for name in shares[i]:
        body = open(os.path.join(folder, name), "rb").read()
        start = time.monotonic()
        status, data = request(conn, "POST", "/v1/runs", body, token)
        latencies.append(time.monotonic() - start)
        statuses.append(status)
        if status == 201:
            scores.append(json.loads(data)["score"])
    results[i] = (token, latencies, statuses, scores)

cpu0, t0 = cpu_seconds(), time.monotonic()
threads = [threading.Thread(target=client, args=(i,)) for i in range(clients)]
for t in threads: t.start()
for t in threads: t.join()
elapsed, cpu = time.monotonic() - t0, cpu_seconds() - cpu0

failures = []
latencies = sorted(l for r in results for l in r[1])
statuses = [s for r in results for s in r[2]]
accepted = statuses.count(201)
if accepted != len(files):
    failures.append(f"{len(files) - accepted} runs not accepted (answers: {sorted(set(statuses))})")
conn = http.client.HTTPConnection("127.0.0.1", port, timeout=60)
total = 0
for token, _, _, scores in results:
    status, data = request(conn, "GET", "/v1/players/me", token=token)
    me = json.loads(data)
    total += me["runs"]
    if me["runs"] != len(scores) or me["best"] != max(scores, default=0):
        failures.append(f"{me['name']}: {me['runs']} runs best {me['best']}, sent {len(scores)} best {max(scores, default=0)}")
if total != len(files):
    failures.append(f"the server holds {total} runs of {len(files)} sent")
status, data = request(conn, "GET", "/v1/boards/all-time")
if json.loads(data)["players"] != clients:
    failures.append(f"the board holds {json.loads(data)['players']} players of {clients}")
token = results[0][0]
for name in random.Random(1).sample(files, min(20, len(files))):
    status, _ = request(conn, "POST", "/v1/runs", open(os.path.join(folder, name), "rb").read(), token)
    if status != 409:
        failures.append(f"run {name} sent again was answered {status}")

pct = lambda p: latencies[min(len(latencies) - 1, int(p * len(latencies)))] * 1000
print(f"runs: {len(files)} in {elapsed:.1f} s = {len(files) / elapsed:.1f} runs/s; "
      f"{cpu:.1f} s of processor time = {len(files) / cpu:.1f} runs per core-second")
print(f"submission latency: p50 {pct(0.50):.0f} ms, p99 {pct(0.99):.0f} ms")
print(f"lost: {len(files) - accepted}, counted twice: {max(0, total - len(files))}, sent again and refused: "
      f"{min(20, len(files))} checked")
if failures:
    print("FAILED:\n  " + "\n  ".join(failures))
    sys.exit(1)
print("nothing lost, nothing counted twice")
PY
echo "== server load: passed"
