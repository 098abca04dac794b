#pragma once
// A replay as a file would carry it: encoded and read back, with a failure
// when it does not read.
#include <gtest/gtest.h>

#include "game/replay/replay_file.h"

namespace TestSupport {

inline Replay::ReplayFile ThroughBytes(const Replay::ReplayFile& replay) {
  Engine::Result<Replay::ReplayFile> back = Replay::DecodeReplay(Replay::EncodeReplay(replay));
  EXPECT_TRUE(back.Ok()) << back.Error();
  return back.Ok() ? back.Take() : Replay::ReplayFile{};
}

}  // namespace TestSupport
