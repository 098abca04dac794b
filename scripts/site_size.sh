#!/usr/bin/env bash
# The browser build's size check: everything a first visit loads (every file of
# build/web/site: the page, its script, the module, the font, the icons, the
# manifest, the worker), each counted as a server sends it (gzip at level 9,
# or as it is when that is smaller: the PNGs), must fit the budget. Prints each
# file; over budget, also the module's largest functions and sections, and fails.
# Usage: scripts/site_size.sh [SITE]    (after scripts/web_build.sh)
#        $UPSHOT_SITE_BUDGET_KB: the budget in KB of 1,024 bytes
# The budget holds the site near where it is (376 KB, of which the module
# 332 KB, with the page's replays, WATCH, the daily challenge and the score
# server's client in it) with a little room: growth past it fails.
# The aim is 300 KB, which needs the module's own code smaller (the game's
# scenes built in code, the save format's reader and writer, the C library's
# number reading and writing with its long double arithmetic).
set -euo pipefail
cd "$(dirname "$0")/.."
site=${1:-build/web/site}
budget_kb=${UPSHOT_SITE_BUDGET_KB:-384}
if [ ! -f "$site/upshot.wasm" ]; then echo "site_size.sh: no built site in $site; run scripts/web_build.sh" >&2; exit 2; fi

total=0
rows=""
for file in "$site"/*; do
  raw=$(stat -c %s "$file")
  packed=$(gzip -9 -c "$file" | wc -c)
  sent=$(( packed < raw ? packed : raw ))
  total=$(( total + sent ))
  rows+=$(printf '%s %s %s' "$sent" "$raw" "$(basename "$file")")$'\n'
done
kb() { awk -v n="$1" 'BEGIN { printf "%.1f", n / 1024 }'; }
echo "== site size: each file as sent (KB), largest first"
printf '%s' "$rows" | sort -rn | while read -r sent raw name; do
  printf '   %-24s %8s sent %8s raw\n' "$name" "$(kb "$sent")" "$(kb "$raw")"
done
echo "   all                      $(kb "$total") KB sent, budget $budget_kb KB"
if [ "$total" -le $(( budget_kb * 1024 )) ]; then exit 0; fi

echo "site_size.sh: the site is over its budget by $(kb $(( total - budget_kb * 1024 ))) KB. Its largest parts:" >&2
wasm-objdump -h "$site/upshot.wasm" | sed -n 's/^ *\([A-Za-z]*\) start=.*(size=0x\([0-9a-f]*\)).*/\1 \2/p' |
  while read -r section hex; do echo "$(( 16#$hex )) $section"; done | sort -rn | sed -n 1,3p |
  while read -r size section; do printf '   section %-10s %8s KB raw\n' "$section" "$(kb "$size")"; done >&2
symbols=$(dirname "$site")/upshot.symbols
if [ -f "$symbols" ]; then
  echo "   the module's largest functions (bytes of code):" >&2
  largest=$(wasm-objdump -x -j Code "$site/upshot.wasm" | sed -n 's/^ - func\[\([0-9]*\)\] size=\([0-9]*\).*/\2 \1/p' | sort -rn)
  head -n 20 <<<"$largest" |
    while read -r size index; do
      # The map writes a name's punctuation as \hh (hex).
      name=$(grep -m1 "^$index:" "$symbols" | cut -d: -f2- | sed 's/\\\([0-9a-f][0-9a-f]\)/\\x\1/g')
      # Shorter to read: a lambda held by std::function by the lambda's own name,
      # the library's namespace and its string type by their usual spelling.
      name=$(printf '%b' "$name" | sed -e 's/^.*__call_impl<std::__2::__function::__default_alloc_func<\(.*\)$/std::function holding \1/' \
        -e 's/std::__2::basic_string<char, std::__2::char_traits<char>, std::__2::allocator<char> >/std::string/g' \
        -e 's/std::__2::/std::/g' | cut -c1-110)
      printf '   %7d %s\n' "$size" "$name"
    done >&2
fi
exit 1
