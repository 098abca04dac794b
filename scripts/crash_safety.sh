#!/usr/bin/env bash
# Crash safety of the save file: KILLS times a process that is writing it is
# killed with SIGKILL at a random moment, and after every kill the save must
# read back whole and hold either what it held before or what was being
# written. Two writers take turns:
#  - the save tool writing a profile of known content (2 to 600 themes, so
#    writes of different lengths): the file must be exactly the old profile or
#    exactly the new one;
#  - every tenth kill, a game session through the headless runner (a run with
#    shots, app-pause notifications, best scores and rubies as the game saves
#    them): whatever it saved must read back as a profile that kept the best
#    score it had.
# At the end one clean start of the game must clear the temporary files that
# the killed writers left beside the save.
# Usage: scripts/crash_safety.sh [KILLS]    (default 10000, or $CRASH_KILLS)
set -euo pipefail
cd "$(dirname "$0")/.."
kills=${1:-${CRASH_KILLS:-10000}}
cmake --preset ci >/dev/null
cmake --build --preset ci -j "${CRASH_JOBS:-6}" --target upshot >/dev/null
bin=build/ci/upshot

work=$(mktemp -d "${TMPDIR:-/tmp}/upshot-crash-XXXXXX")
trap 'rm -rf "$work"' EXIT
data=$work/data
save=$data/BDvtuHhlFEiDpJwkbWER
mkdir -p "$data"

fail() {
  echo "crash_safety.sh: $*" >&2
  exit 1
}

# Profile i, in the form `upshot save dump` prints it.
profile() {
  local i=$1 count=$(( 2 + ($1 * 37) % 599 )) themes='"classic"' t
  for ((t = 1; t < count; t++)); do themes+=",\"theme-$t\""; done
  printf '{"BestScore":%d,"Ruby":%d,"Themes":[%s],"CurrentTheme":"classic","HasSaved":false,"SavedData":null}' \
    "$i" $(( i % 1000 )) "$themes"
}

dump() { "$bin" save dump "$save" 2>"$work/dump.err"; }
best_of() { grep -o '"BestScore":-\?[0-9]*' <<<"$1" | cut -d: -f2; }

# A game session: a run started, shots into every column, the game sent to the
# background and back now and then, and the state asked for.
{
  printf '%s\n' '{"cmd":"frames","n":2}' '{"cmd":"click","name":"StartBtn"}'
  for ((s = 0; s < 40; s++)); do
    x=$(( 108 + (s * 3 % 5) * 216 ))
    printf '{"cmd":"press","x":%d,"y":900}\n{"cmd":"frames","n":1}\n{"cmd":"release","x":%d,"y":900}\n{"cmd":"frames","n":24}\n' "$x" "$x"
    if (( s % 4 == 3 )); then printf '%s\n' '{"cmd":"app-pause","paused":true}' '{"cmd":"app-pause","paused":false}'; fi
  done
  printf '%s\n' '{"cmd":"state"}' '{"cmd":"quit"}'
} >"$work/session.jsonl"
game() { "$bin" --headless --seed "$1" --data-dir "$data" <"$work/session.jsonl" >/dev/null 2>>"$work/game.err"; }
# In the background the game is started directly, so that $! is the game
# itself and not a shell that would die while the game wrote on.
game_in_background() {
  "$bin" --headless --seed "$1" --data-dir "$data" <"$work/session.jsonl" >/dev/null 2>>"$work/game.err" &
  pid=$!
}

# How long each writer takes when left alone: kills land anywhere in that time.
profile 1 >"$work/new.json"
"$bin" save write "$save" <"$work/new.json" || fail "the save tool could not write a profile."
[ "$(dump)" = "$(cat "$work/new.json")" ] || fail "the save tool's dump is not in the form this script writes."
ms() { date +%s%N | cut -c1-13; }
start=$(ms); for i in 1 2 3 4 5; do "$bin" save write "$save" <"$work/new.json"; done; write_ms=$(( ($(ms) - start) / 5 + 1 ))
start=$(ms); game 0 || fail "the game session did not run: $(tail -n 3 "$work/game.err")"; game_ms=$(( $(ms) - start + 1 ))
old=$(dump) || fail "the save does not read after a game session: $(cat "$work/dump.err")"
echo "== crash safety: $kills kills (a write takes about $write_ms ms, a game session $game_ms ms)"

# A pause of 0 to about 1.2 times `span` milliseconds, in seconds.
delay() {
  local us=$(( (RANDOM * 32768 + RANDOM) % ($1 * 1200 + 1) ))
  printf '%d.%06d' $((us / 1000000)) $((us % 1000000))
}

kept=0 written=0 games=0 games_saved=0 leftovers=0
for ((i = 1; i <= kills; i++)); do
  if (( i % 10 == 0 )); then
    games=$((games + 1))
    game_in_background "$i"
    sleep "$(delay "$game_ms")"
    kill -9 "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    got=$(dump) || fail "after kill $i (a game session) the save does not read: $(cat "$work/dump.err")"
    if [ "$got" != "$old" ]; then
      games_saved=$((games_saved + 1))
      (( $(best_of "$got") >= $(best_of "$old") )) || fail "after kill $i the best score went down: $got"
    fi
  else
    profile "$i" >"$work/new.json"
    "$bin" save write "$save" <"$work/new.json" 2>>"$work/write.err" & pid=$!
    sleep "$(delay "$write_ms")"
    kill -9 "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    got=$(dump) || fail "after kill $i the save does not read: $(cat "$work/dump.err")"
    if [ "$got" = "$(cat "$work/new.json")" ]; then
      written=$((written + 1))
    elif [ "$got" = "$old" ]; then
      kept=$((kept + 1))
    else
      fail "after kill $i the save holds neither the old profile nor the new one: $got"
    fi
  fi
  old=$got
  n=$(find "$data" -maxdepth 1 -name 'BDvtuHhlFEiDpJwkbWER.tmp*' | wc -l)
  (( n > leftovers )) && leftovers=$n
  if (( i % 1000 == 0 )); then echo "   $i kills: the save always read back whole"; fi
done

# The game loads the profile in its first frames (the first scene's start-up),
# and clears what killed writers left then; a second of frames covers it.
printf '%s\n' '{"cmd":"frames","n":60}' '{"cmd":"quit"}' | "$bin" --headless --data-dir "$data" >/dev/null 2>>"$work/game.err"
left=$(find "$data" -maxdepth 1 -name 'BDvtuHhlFEiDpJwkbWER.tmp*' | wc -l)
[ "$left" -eq 0 ] || fail "a clean start of the game left $left temporary files beside the save."
dump >/dev/null || fail "the save does not read at the end: $(cat "$work/dump.err")"
echo "   save tool: $kept kills kept the old profile, $written found the new one written"
echo "   game sessions: $games killed, $games_saved of them had saved something new"
echo "   at most $leftovers temporary files were left beside the save; a clean start cleared them"
echo "== crash safety: passed"
