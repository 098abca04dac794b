#include "game/replay/replay_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

using Replay::DecodeReplay;
using Replay::EncodeReplay;
using Replay::ReplayFile;

// A median bot run: 300 shots over 12,000 frames, a new player's profile and
// settings, a few answers from outside.
ReplayFile MedianRun() {
  ReplayFile r;
  r.seed = 0x1234'5678'9abc'def0ull;
  r.challengeDay = "2027-01-03";
  r.screen = {540, 960};
  r.theme = "classic";
  r.rubies = 12;
  r.adsOption = "fill=0.5,latency=1";
  r.startFiles.push_back({"BDvtuHhlFEiDpJwkbWER", std::vector<uint8_t>(600, 0x5a)});
  r.startFiles.push_back({"settings.txt", {'s', 'o', 'u', 'n', 'd', '=', '1'}});
  for (int frame = 0; frame < 12000; ++frame) {
    Engine::FrameInput input;
    input.ScreenSize = r.screen;
    const int shot = frame / 40, phase = frame % 40;
    const Engine::Vector2 at{static_cast<float>(54 + 108 * (shot % 5)), 450};
    if (phase == 0) input.Events.push_back(Engine::PlatformEvent::PointerDown(0, at));
    if (phase == 1) input.Events.push_back(Engine::PlatformEvent::PointerUp(0, at));
    r.tape.AddFrame(input);
  }
  r.answers = {{600, "reachable", "false"}, {1200, "ad", "rewarded loaded"}, {1200, "signIn", "accept"}};
  for (int i = 0; i < 200; ++i) r.checkpoints.push_back(static_cast<uint32_t>(i * 2654435761u));
  r.end = {12000, 16872, 1024, Replay::Ending::GameOver, 0xfeedfacecafebeefull};
  r.startsInRun = true;
  r.startsAtOnce = true;
  r.clock = {41.25, 40.5, 1 / 60.0f, 1 / 60.0f, 1, 0.0125, 2475};
  r.adsState = "ads1 9e3779b97f4a7c15 1 3 1 2 0 0 1 0 0 2 1 3fd3333333333333 0 0 0 0 3 0 0 0 0 0 0 0 1 0 0|5 4";
  return r;
}

// The same bytes as a file of an older format: no run start (format 2), and
// no challenge's day either (format 1).
std::vector<uint8_t> AsOlderFormat(ReplayFile run, uint8_t format) {
  run.startsInRun = run.startsAtOnce = false;
  run.clock = {};
  std::vector<uint8_t> bytes = Replay::EncodeReplay(run);
  bytes.resize(bytes.size() - 4);
  // The start's flags follow the ads' settings, a text of its length and its bytes.
  std::vector<uint8_t> ads{static_cast<uint8_t>(run.adsOption.size())};
  ads.insert(ads.end(), run.adsOption.begin(), run.adsOption.end());
  auto at = std::search(bytes.begin(), bytes.end(), ads.begin(), ads.end()) + static_cast<std::ptrdiff_t>(ads.size());
  EXPECT_EQ(*at, 0);
  bytes.erase(at);
  if (format == 1) {
    // Magic, format, rules version and seed come first; then the day's empty text (one byte).
    constexpr std::size_t kDayAt = 8 + 1 + 1 + 8;
    EXPECT_EQ(bytes[kDayAt], 0);
    bytes.erase(bytes.begin() + kDayAt);
  }
  bytes[8] = format;
  return Replay::WithReplayCheck(bytes);
}

TEST(ReplayFile, AMedianRunEncodesSmallAndReadsBackWhole) {
  const ReplayFile run = MedianRun();
  const std::vector<uint8_t> bytes = EncodeReplay(run);
  EXPECT_LE(bytes.size(), 8u * 1024) << "a median run fits in 8 KB";
  Engine::Result<ReplayFile> back = DecodeReplay(bytes);
  ASSERT_TRUE(back.Ok()) << back.Error();
  EXPECT_TRUE(back.Value() == run);
  EXPECT_EQ(EncodeReplay(back.Value()), bytes);
}

TEST(ReplayFile, WhatCannotBePlayedIsRefusedWithOneSentence) {
  const std::vector<uint8_t> good = EncodeReplay(MedianRun());
  auto flipped = good;
  flipped[good.size() / 2] ^= 0x10;
  ReplayFile otherRules = MedianRun();
  otherRules.rulesVersion = Replay::kRulesVersion + 1;
  auto otherFormat = good;
  otherFormat[8] = Replay::kFormatVersion + 1;
  ReplayFile lateAnswer = MedianRun();
  lateAnswer.answers.push_back({12001, "ad", "closed"});
  ReplayFile clockGoneWrong = MedianRun();
  clockGoneWrong.clock.gameTime = -1;
  ReplayFile clockNotANumber = MedianRun();
  clockNotANumber.clock.fixedAccumulator = std::nan("");
  ReplayFile adsTooLong = MedianRun();
  adsTooLong.adsState.assign(20'000, 'a');
  // The start's flags, found as the byte after the ads' settings, set to what no build writes.
  auto withFlags = [](uint8_t flags) {
    ReplayFile run = MedianRun();
    run.startsInRun = run.startsAtOnce = false;
    std::vector<uint8_t> bytes = EncodeReplay(run);
    bytes.resize(bytes.size() - 4);
    const std::string ads = run.adsOption;
    auto at = std::search(bytes.begin(), bytes.end(), ads.begin(), ads.end()) + static_cast<std::ptrdiff_t>(ads.size());
    *at = flags;
    return Replay::WithReplayCheck(bytes);
  };
  const std::string format = std::to_string(Replay::kFormatVersion + 1);
  const std::string rules = std::to_string(Replay::kRulesVersion);
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    std::string says;
  };
  const Case cases[] = {
      {"nothing", {}, "This is not a replay of the game."},
      {"a picture", {0x89, 'P', 'N', 'G', 13, 10, 26, 10, 0, 0, 0, 13}, "This is not a replay of the game."},
      {"a flipped byte", flipped, "The replay is damaged: its bytes do not match their check."},
      {"another format", otherFormat,
       "The replay is in format " + format + "; this build reads formats 1 to " +
           std::to_string(Replay::kFormatVersion) + "."},
      {"other rules", EncodeReplay(otherRules),
       "The replay needs version " + std::to_string(Replay::kRulesVersion + 1) +
           " of the game's rules; this build plays version " + rules + "."},
      {"an answer after the last frame", EncodeReplay(lateAnswer), "an answer comes after the last frame"},
      {"a run's clock before its start", EncodeReplay(clockGoneWrong), "its run's clock is out of range"},
      {"a run's clock not a number", EncodeReplay(clockNotANumber), "its run's clock is out of range"},
      {"an ads' state past its bound", EncodeReplay(adsTooLong), "the ads' state"},
      {"a start of an unknown kind", withFlags(4), "it starts in a way this build does not know"},
      {"a run at once with no run", withFlags(2), "it starts a run at once outside a run"},
      {"too large", std::vector<uint8_t>(Replay::kMaxReplayBytes + 1, 'U'), "The replay is too large"},
  };
  for (const Case& c : cases) {
    Engine::Result<ReplayFile> r = DecodeReplay(c.bytes);
    ASSERT_FALSE(r.Ok()) << c.name;
    EXPECT_NE(r.Error().find(c.says), std::string::npos) << c.name << ": " << r.Error();
    EXPECT_EQ(r.Error().back(), '.') << c.name;
  }
}

// Files of the older formats still read: sessions from their first frame,
// and (the first format) of no challenge.
TEST(ReplayFile, FilesOfOlderFormatsReadAsSessions) {
  for (uint8_t format : {1, 2}) {
    ReplayFile run = MedianRun();
    run.startsInRun = run.startsAtOnce = false;
    run.clock = {};
    run.adsState.clear();
    if (format == 1) run.challengeDay.clear();
    Engine::Result<ReplayFile> back = DecodeReplay(AsOlderFormat(run, format));
    ASSERT_TRUE(back.Ok()) << "format " << int{format} << ": " << back.Error();
    EXPECT_TRUE(back.Value() == run) << "format " << int{format};
  }
}

// Each cut in a buffer of its own, so that the sanitizers see a read past it.
// A run's file of the third format holds no ads' state: it reads as the same
// run whose ads are a fresh game's.
TEST(ReplayFile, RunsOfTheThirdFormatReadWithoutTheirAds) {
  ReplayFile run = MedianRun();
  std::vector<uint8_t> bytes = EncodeReplay(run);
  bytes.resize(bytes.size() - 4);
  // The ads' state is a text, its length in one byte, just before the input tape.
  std::vector<uint8_t> ads{static_cast<uint8_t>(run.adsState.size())};
  ads.insert(ads.end(), run.adsState.begin(), run.adsState.end());
  auto at = std::search(bytes.begin(), bytes.end(), ads.begin(), ads.end());
  ASSERT_NE(at, bytes.end());
  bytes.erase(at, at + static_cast<std::ptrdiff_t>(ads.size()));
  bytes[8] = 3;
  Engine::Result<ReplayFile> back = DecodeReplay(Replay::WithReplayCheck(bytes));
  ASSERT_TRUE(back.Ok()) << back.Error();
  run.adsState.clear();
  EXPECT_TRUE(back.Value() == run);
}

TEST(ReplayFile, EveryTruncationIsRefused) {
  ReplayFile small = MedianRun();
  small.tape = Engine::InputTape();
  for (int i = 0; i < 5; ++i) small.tape.AddFrame(Engine::FrameInput{});
  small.answers.resize(1);
  small.answers[0].frame = 3;
  small.checkpointEvery = 2;
  small.checkpoints = {7, 9};
  const std::vector<uint8_t> whole = EncodeReplay(small);
  for (std::size_t cut = 0; cut < whole.size(); ++cut) {
    auto part = std::make_unique<uint8_t[]>(cut + 1);
    std::copy(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(cut), part.get());
    EXPECT_FALSE(DecodeReplay({part.get(), cut}).Ok()) << "cut at " << cut;
  }
}

// Damage past the check (a check made anew over damaged bytes, as an editor
// of the file would) never crashes the reader, and what it accepts reads back.
TEST(ReplayFile, DamageUnderAValidCheckIsReadSafely) {
  ReplayFile small = MedianRun();
  small.startFiles[0].bytes.resize(40);
  small.tape = Engine::InputTape();
  for (int i = 0; i < 50; ++i) {
    Engine::FrameInput input;
    if (i % 5 == 0) input.Events.push_back(Engine::PlatformEvent::PointerDown(0, {10, 20}));
    small.tape.AddFrame(input);
  }
  small.answers[0].frame = 40;
  small.answers.resize(1);
  small.checkpointEvery = 10;
  small.checkpoints = {1, 2, 3, 4, 5};
  const std::vector<uint8_t> whole = EncodeReplay(small);
  std::mt19937 random(5);
  int accepted = 0;
  for (int round = 0; round < 5000; ++round) {
    std::vector<uint8_t> bytes = whole;
    bytes.resize(bytes.size() - 4);
    const std::size_t at = 9 + random() % (bytes.size() - 9);
    bytes[at] ^= static_cast<uint8_t>(1u << (random() % 8));
    // A new check over the damaged body.
    Engine::Result<ReplayFile> r = DecodeReplay(Replay::WithReplayCheck(bytes));
    if (!r.Ok()) {
      EXPECT_EQ(r.Error().back(), '.');
      continue;
    }
    ++accepted;
    Engine::Result<ReplayFile> again = DecodeReplay(EncodeReplay(r.Value()));
    ASSERT_TRUE(again.Ok()) << again.Error();
    EXPECT_TRUE(again.Value() == r.Value());
  }
  EXPECT_GT(accepted, 0) << "some damage (a score, a seed) still reads";
}

}  // namespace
