#!/usr/bin/env bash
# Builds the save-file peer (a small command-line tool around .NET's own
# BinaryFormatter, run by Mono) into DIR and prints the path of nrbfpeer.exe.
# The interoperability tests use it to check our save files against .NET's.
#
# Usage: scripts/peer.sh DIR
# The peer's sources come from $UPSHOT_NRBF_PEER_DIR, else from the first
# shared/peers/nrbf folder found above the repository.
# Exit status: 0 built (or already built), 3 peer unavailable (reason on
# stderr), 1 build failure.
set -euo pipefail
out=${1:?usage: scripts/peer.sh DIR}
repo=$(cd "$(dirname "$0")/.." && pwd)

source_dir=${UPSHOT_NRBF_PEER_DIR:-}
if [ -z "$source_dir" ]; then
  d=$repo
  while [ "$d" != / ]; do
    if [ -f "$d/shared/peers/nrbf/build.sh" ]; then source_dir=$d/shared/peers/nrbf; break; fi
    d=$(dirname "$d")
  done
fi
if [ -z "$source_dir" ] || [ ! -f "$source_dir/build.sh" ]; then
  echo "The save-file peer's sources were not found (set UPSHOT_NRBF_PEER_DIR)." >&2
  exit 3
fi
for tool in mcs mono; do
  command -v "$tool" >/dev/null 2>&1 || { echo "$tool is not installed (apt-get install mono-mcs mono-runtime)." >&2; exit 3; }
done

mkdir -p "$out"
# Test programs start in parallel; one builds, the others wait for it.
exec 9>"$out/.lock"
flock 9
if [ ! -f "$out/nrbfpeer.exe" ] || [ "$source_dir/nrbfpeer.cs" -nt "$out/nrbfpeer.exe" ] \
    || [ "$source_dir/Profile.cs" -nt "$out/nrbfpeer.exe" ]; then
  sh "$source_dir/build.sh" "$out" >/dev/null
fi
echo "$out/nrbfpeer.exe"
