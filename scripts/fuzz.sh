#!/usr/bin/env bash
# Builds the save-file reader's fuzz target (libFuzzer, with ASan and UBSan)
# and runs it for a short, bounded time, then the remote configuration's and the
# runner protocol's targets. Exits non-zero when it finds a crash;
# the input that caused it is left in build/fuzz/.
# Usage: scripts/fuzz.sh [SECONDS]     (default 20, or $FUZZ_SECONDS)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-${FUZZ_SECONDS:-20}}
out=build/fuzz
cxx=${FUZZ_CXX:-clang++-14}
command -v "$cxx" >/dev/null 2>&1 || cxx=clang++
command -v "$cxx" >/dev/null 2>&1 || { echo "fuzz.sh: clang++ is not installed (apt-get install clang libclang-rt-14-dev)." >&2; exit 1; }

mkdir -p "$out/corpus"
echo "== fuzz: building the save-file reader target"
"$cxx" -std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined,float-cast-overflow -fno-sanitize-recover=undefined,float-cast-overflow -I. \
  nrbf/*.cpp game/services/profile_codec.cpp game/services/profile_json.cpp fuzz/profile_reader_fuzz.cpp \
  -o "$out/profile_reader_fuzz"

# New inputs go to build/fuzz/corpus; the committed seeds stay as they are.
# Inputs may be as large as a save file; an input that makes the reader ask
# for more memory than a phone could give fails the run.
echo "== fuzz: running for ${seconds}s"
"$out/profile_reader_fuzz" -max_total_time="$seconds" -max_len=1048576 -timeout=10 \
  -rss_limit_mb=1024 -malloc_limit_mb=256 \
  -dict=fuzz/nrbf.dict -artifact_prefix="$out/" -print_final_stats=1 "$out/corpus" fuzz/corpus

echo "== fuzz: the remote value \"configs\" decoder, for 5s"
"$cxx" -std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined,float-cast-overflow -fno-sanitize-recover=undefined,float-cast-overflow -I. -DUPSHOT_ASSET_DIR='""' \
  game/services/config_loader.cpp game/services/json_fields.cpp game/data/color.cpp game/services/cloud_configs.cpp \
  stand_ins/support/json_text.cpp engine/files/regular_file.cpp \
  fuzz/cloud_configs_fuzz.cpp -o "$out/cloud_configs_fuzz"
mkdir -p "$out/configs_corpus"
"$out/cloud_configs_fuzz" -max_total_time=5 -max_len=4096 -timeout=5 -dict=fuzz/configs.dict \
  -artifact_prefix="$out/" -print_final_stats=1 "$out/configs_corpus" fuzz/configs_corpus

echo "== fuzz: the remote configuration's document, for 5s"
# Short inputs are also tried repeated and closed again (see the target), which is how
# the seeds stand for documents nested a hundred thousand deep.
"$cxx" -std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined,float-cast-overflow -fno-sanitize-recover=undefined,float-cast-overflow -I. \
  stand_ins/remote_config/remote_values.cpp stand_ins/support/json_text.cpp fuzz/remote_values_fuzz.cpp -o "$out/remote_values_fuzz"
mkdir -p "$out/remote_values_corpus"
"$out/remote_values_fuzz" -max_total_time=5 -max_len=4096 -timeout=10 -rss_limit_mb=1024 -dict=fuzz/configs.dict \
  -artifact_prefix="$out/" -print_final_stats=1 "$out/remote_values_corpus" fuzz/remote_values_corpus

echo "== fuzz: the replay reader, for 5s"
"$cxx" -std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined,float-cast-overflow -fno-sanitize-recover=undefined,float-cast-overflow -I. \
  game/replay/replay_file.cpp engine/loop/input_tape.cpp fuzz/replay_reader_fuzz.cpp -o "$out/replay_reader_fuzz"
mkdir -p "$out/replay_corpus"
"$out/replay_reader_fuzz" -max_total_time=5 -max_len=65536 -timeout=10 -rss_limit_mb=1024 \
  -artifact_prefix="$out/" -print_final_stats=1 "$out/replay_corpus" fuzz/replay_corpus

echo "== fuzz: the headless runner's protocol against a live session, for ${RUNNER_FUZZ_SECONDS:-15}s"
# The whole game goes into this target, so CMake builds it (once; later runs rebuild what changed).
cmake -S . -B build/fuzz-runner -G Ninja -DCMAKE_CXX_COMPILER="$(command -v "$cxx")" \
  -DCMAKE_CXX_FLAGS="-O1 -gline-tables-only" -DUPSHOT_FUZZ=ON -DUPSHOT_TESTS=OFF -DUPSHOT_BENCH=OFF >/dev/null
cmake --build build/fuzz-runner --target runner_protocol_fuzz -j "${FUZZ_JOBS:-$(( $(nproc) < 6 ? $(nproc) : 6 ))}" >/dev/null
mkdir -p "$out/runner_corpus"
build/fuzz-runner/runner_protocol_fuzz -max_total_time="${RUNNER_FUZZ_SECONDS:-15}" -max_len=4096 -timeout=10 \
  -rss_limit_mb=2048 -dict=fuzz/runner_protocol.dict -artifact_prefix="$out/" -print_final_stats=1 \
  "$out/runner_corpus" fuzz/runner_corpus
