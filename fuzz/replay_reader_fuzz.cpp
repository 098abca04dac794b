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

uint32_t Crc32(std::span<const uint8_t> bytes) {
  uint32_t crc = 0xffffffffu;
  for (uint8_t b : bytes) {
    crc ^= b;
    for (int k = 0; k < 8; ++k) crc = (crc & 1) ? 0xedb88320u ^ (crc >> 1) : crc >> 1;
  }
  return crc ^ 0xffffffffu;
}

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
  std::vector<uint8_t> body(data, data + size);
  const uint32_t crc = Crc32(body);
  for (int i = 0; i < 4; ++i) body.push_back(static_cast<uint8_t>(crc >> (8 * i)));
  Check(body);
  return 0;
}
