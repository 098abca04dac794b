#!/usr/bin/env bash
# The data folder made hostile: every file the game reads or writes there (and the
# shared picture in the cache folder), damaged in every way a careless disk or an
# attacker would, one at a time, and the game started on it both as the headless
# runner (a scripted session) and as the window (under Xvfb, ended as a desktop ends
# it, with SIGTERM). Each start must end by itself, without a crash or a sanitizer
# report, answer every request, and leave alone what a link in the folder points to.
# Usage: scripts/hostile_files.sh [--short]
#   --short: each kind of damage once, on a file of its own, and two window starts.
# As root, the game runs as "nobody", so that a file of mode 000 really cannot be read.
set -euo pipefail
cd "$(dirname "$0")/.."
short=0
[ "${1:-}" = "--short" ] && short=1
cmake --preset ci >/dev/null
cmake --build --preset ci -j "${HOSTILE_JOBS:-6}" --target upshot >/dev/null
bin=$PWD/build/ci/upshot

work=$(mktemp -d "${TMPDIR:-/tmp}/upshot-hostile-XXXXXX")
chmod 755 "$work"
cleanup() {
  chmod -R u+rwx "$work" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

as_player=()
if [ "$(id -u)" = 0 ] && command -v setpriv >/dev/null; then
  as_player=(setpriv --reuid=65534 --regid=65534 --clear-groups)
fi

profile=BDvtuHhlFEiDpJwkbWER
files=("$profile" settings.txt leaderboards.json analytics.jsonl ads.json games.json cloud.json
  remote_config.json .lock cache/shared_screenshot.png)
damages=(truncated flipped huge deep wrong-types nan duplicate-keys bad-utf8 folder link fifo no-permission)
big=$(( short ? 8 : 100 ))M

# A data folder as a player's would be after some play.
good_folder() {
  local data=$1
  mkdir -p "$data/cache"
  printf '%s' '{"BestScore":640,"Ruby":12,"Themes":["classic"],"CurrentTheme":"classic","HasSaved":true,"SavedData":{"Numbers":[{"Value":2,"X":0,"Y":0},{"Value":8,"X":1,"Y":0}],"GridPosX":0,"GridPosY":2.5,"Score":40}}' |
    "$bin" save write "$data/$profile"
  printf '# Stored settings: one key=value per line.\nsound_option=1\nvibrate_option=0\n' >"$data/settings.txt"
  printf '{"leaderboards": {"best": [{"score": 640, "time": 1700000000}, {"score": 20, "time": 1700000100}]}}\n' \
    >"$data/leaderboards.json"
  printf '{"time":"2024-05-01T12:00:00.250Z","name":"login","parameters":{},"userProperties":{}}\n' \
    >"$data/analytics.jsonl"
  printf '{"fill": 1, "latency": 0.5}\n' >"$data/ads.json"
  printf '{"signIn": "accept"}\n' >"$data/games.json"
  printf '{"minimumFetchInterval": 0, "timeout": 2}\n' >"$data/cloud.json"
  printf '{"configs": "{\\"versions\\": 2, \\"countAds\\": 3}"}\n' >"$data/remote_config.json"
  : >"$data/.lock"
  printf '\x89PNG\r\n\x1a\n' >"$data/cache/shared_screenshot.png"
}

deep() { python3 -c 'import sys; n = 100000; sys.stdout.write("{\"configs\":" + "[" * n + "]" * n + "}")'; }

# Makes one file hostile in one way.
damage() {
  local file=$1 kind=$2 target=$3
  case $kind in
    truncated) head -c $(( $(stat -c %s "$file") / 2 )) "$file" >"$file.cut" && mv "$file.cut" "$file" ;;
    flipped) python3 -c 'import sys; p = sys.argv[1]; b = bytearray(open(p, "rb").read() or b"x"); b[len(b) // 2] ^= 0xff; open(p, "wb").write(b)' "$file" ;;
    huge) truncate -s "$big" "$file" ;;
    deep) deep >"$file" ;;
    wrong-types) printf '[1, "two", null, {"leaderboards": [3]}, {"configs": {"versions": "x"}}]' >"$file" ;;
    nan)
      if [ "${file##*/}" = "$profile" ]; then
        printf '%s' '{"BestScore":640,"Ruby":12,"Themes":["classic"],"CurrentTheme":"classic","HasSaved":true,"SavedData":{"Numbers":[{"Value":2,"X":0,"Y":0}],"GridPosX":0,"GridPosY":"NaN","Score":40}}' |
          "$bin" save write "$file"
      else
        printf '{"configs": NaN, "timeout": 1e999, "leaderboards": {"best": [{"score": 1e999, "time": NaN}]}}' >"$file"
      fi ;;
    duplicate-keys) printf '{"leaderboards": {"best": [{"score": 5, "time": 1}]}, "leaderboards": {"best": [{"score": 9, "score": "x", "time": 2}]}, "configs": "a", "configs": 3}' >"$file" ;;
    bad-utf8) printf '{"\xff\xfe": "\xc3\x28", "leaderboards": {"b\xed\xa0\x80": []}}\nsound\xff=1\n' >"$file" ;;
    folder) rm -f "$file" && mkdir "$file" && : >"$file/inside" ;;
    link) rm -f "$file" && ln -s "$target" "$file" ;;
    fifo) rm -f "$file" && mkfifo "$file" ;;
    no-permission) chmod 000 "$file" ;;
  esac
}

# The runner's session: into the run (or the saved one), shots, the game sent to the
# background (it saves), the remote configuration fetched (ten seconds in), a quit.
{
  printf '%s\n' '{"cmd":"network","reachable":true}' '{"cmd":"frames","n":30}' '{"cmd":"click","name":"PlayBtn"}' \
    '{"cmd":"frames","n":2}' '{"cmd":"click","name":"StartBtn"}' '{"cmd":"click","name":"ContinueBtn"}'
  for x in 108 324 540 756 972; do
    printf '{"cmd":"press","x":%d,"y":900}\n{"cmd":"frames","n":1}\n{"cmd":"release","x":%d,"y":900}\n{"cmd":"frames","n":30}\n' "$x" "$x"
  done
  printf '%s\n' '{"cmd":"app-pause","paused":true}' '{"cmd":"app-pause","paused":false}' '{"cmd":"frames","n":700}' \
    '{"cmd":"state"}' '{"cmd":"quit"}'
} >"$work/session.jsonl"
requests=$(wc -l <"$work/session.jsonl")

failures=0
sessions=0
fail() {
  echo "hostile_files.sh: $*" >&2
  failures=$((failures + 1))
}

# Waits up to $2 seconds for process $1 to end; false if it is still running.
ends_within() {
  local pid=$1 seconds=$2 i
  for ((i = 0; i < seconds * 10; i++)); do
    kill -0 "$pid" 2>/dev/null || return 0
    sleep 0.1
  done
  return 1
}

sanitizer_said() { grep -qE 'AddressSanitizer|runtime error:|LeakSanitizer' "$1"; }

run_runner() {
  local dir=$1 name=$2
  "${as_player[@]}" "$bin" --headless --seed 3 --data-dir "$dir/data" --cache-dir "$dir/data/cache" \
    <"$work/session.jsonl" >"$dir/out" 2>"$dir/err" &
  local pid=$!
  if ! ends_within "$pid" 120; then
    kill -KILL "$pid" 2>/dev/null || true
    fail "$name: the runner did not end (a hang)"
    return
  fi
  local status=0
  wait "$pid" || status=$?
  [ "$status" = 0 ] || fail "$name: the runner exited with status $status ($(tail -c 300 "$dir/err"))"
  local answers
  answers=$(wc -l <"$dir/out")
  [ "$answers" = "$requests" ] || fail "$name: $answers answers to $requests requests"
  if sanitizer_said "$dir/err"; then fail "$name: $(grep -m1 -E 'AddressSanitizer|runtime error:' "$dir/err")"; fi
}

# The window, as a player starts it, ended by the desktop after a while (long enough
# for the remote configuration's fetch when that file is the damaged one).
run_window() {
  local dir=$1 name=$2 seconds=$3
  cat >"$dir/window.sh" <<WINDOW
"\$@" --seed 3 --screen 270x480 --data-dir "$dir/data" --cache-dir "$dir/data/cache" >"$dir/wout" 2>"$dir/werr" &
pid=\$!
sleep $seconds
kill -TERM \$pid 2>/dev/null
for i in \$(seq 150); do kill -0 \$pid 2>/dev/null || break; sleep 0.1; done
if kill -0 \$pid 2>/dev/null; then kill -KILL \$pid; echo hang >"$dir/wstatus"; exit 0; fi
wait \$pid; echo \$? >"$dir/wstatus"
WINDOW
  SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software xvfb-run -a -s "-ac -screen 0 300x520x24" \
    bash "$dir/window.sh" "${as_player[@]}" "$bin" >/dev/null 2>&1 || true
  local status
  status=$(cat "$dir/wstatus" 2>/dev/null || echo "none")
  case $status in
    0) ;;
    hang) fail "$name: the window did not quit within 15 seconds of SIGTERM (a hang)" ;;
    *) fail "$name: the window exited with status $status ($(tail -c 300 "$dir/werr" 2>/dev/null))" ;;
  esac
  if sanitizer_said "$dir/werr"; then fail "$name: $(grep -m1 -E 'AddressSanitizer|runtime error:' "$dir/werr")"; fi
}

one() {
  local file=$1 kind=$2 window=$3
  local dir=$work/s$sessions
  sessions=$((sessions + 1))
  mkdir -p "$dir"
  good_folder "$dir/data"
  printf 'precious\n' >"$dir/precious"
  damage "$dir/data/$file" "$kind" "$dir/precious"
  [ ${#as_player[@]} -gt 0 ] && chown -R 65534:65534 "$dir/data" && chown 65534:65534 "$dir"
  local name="$file, $kind"
  run_runner "$dir" "$name (runner)"
  if [ "$window" = 1 ]; then
    local seconds=4
    case $file in remote_config.json | cloud.json) seconds=13 ;; esac
    run_window "$dir" "$name (window)" "$seconds"
  fi
  [ "$(cat "$dir/precious")" = "precious" ] || fail "$name: the file a link pointed to was written"
  chmod -R u+rwx "$dir" 2>/dev/null || true
  rm -rf "$dir"
}

windows=0
command -v xvfb-run >/dev/null && windows=1
if [ "$short" = 1 ]; then
  for ((i = 0; i < ${#damages[@]}; i++)); do one "${files[i % ${#files[@]}]}" "${damages[i]}" 0; done
  one remote_config.json deep 0
  one leaderboards.json link 0
  one analytics.jsonl link 0
  one remote_config.json fifo "$windows"
  one leaderboards.json deep "$windows"
else
  for file in "${files[@]}"; do
    for kind in "${damages[@]}"; do one "$file" "$kind" "$windows"; done
  done
fi
[ "$windows" = 1 ] || echo "hostile_files.sh: xvfb-run is missing, so only the runner was started" >&2
echo "hostile_files.sh: $sessions hostile folders, $failures failures"
[ "$failures" = 0 ]
