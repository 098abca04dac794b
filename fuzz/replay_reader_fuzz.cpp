// libFuzzer target for the replay reader: any bytes give a replay or one
// sentence, and a replay that reads encodes to bytes that read back the same.
// The check is made anew over the input's body first (the fuzzer would
// otherwise stop at the check almost always), so the fields behind it are
// what gets explored, as a hand-edited file would reach them.
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "game/replay/replay_file.h"

namespace {

void Check(std::span<const uint8_t> bytes) {
  Engine::Result<Replay::ReplayFile> replay = Replay::DecodeReplay(bytes);
  if (!replay.Ok()) {
    const std::string& e = replay.Error();
    if (e.empty() || e.back() != '.' || e.find('\n') != std::string::npos) std::abort();
    return;
  }
  const std::vector<uint8_t> again = Replay::EncodeReplay(replay.Value());
  Engine::Result<Replay::ReplayFile> back = Replay::DecodeReplay(again);
  if (!back.Ok() || !(back.Value() == replay.Value())) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::span<const uint8_t> input(data, size);
  Check(input);
  const std::vector<uint8_t> body = Replay::WithReplayCheck({data, data + size});
  Check(body);
  return 0;
}
