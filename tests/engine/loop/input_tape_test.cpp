/*
 * Checks that a recorded input tape plays back what was put into it, that it stays small, and that
 * bad bytes are refused with a message. Builders make tapes frame by frame, with events inside a
 * frame, between frames or after the last one; the tests encode them, decode the bytes and compare
 * tapes, frames and bytes. Size limits are upper bounds on the encoded length. Hand-written and
 * damaged byte arrays go straight into the decoder. The random inputs use fixed seeds, so a
 * failing round can be run again.
 */
#include "engine/loop/input_tape.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "engine/backend/frame_ticks.h"
#include "engine/core/bit_cast.h"

namespace {

using Engine::FrameInput;
using Engine::InputTape;
using Engine::Key;
using Engine::PlatformEvent;

FrameInput Frame(double interval, std::vector<PlatformEvent> events = {}, Engine::Vector2Int size = {1080, 1920},
                 float density = 1) {
  FrameInput f;
  f.Interval = interval;
  f.ScreenSize = size;
  f.PixelDensity = density;
  f.Events = std::move(events);
  return f;
}

// A bot's run as the headless runner plays it: 12,000 frames of 1/60 s and
// 300 shots, each a press and, a frame later, a release over a column.
InputTape BotRun() {
  InputTape tape;
  for (int frame = 0; frame < 12000; ++frame) {
    std::vector<PlatformEvent> events;
    const int shot = frame / 40, phase = frame % 40;
    // Cycles through five columns 216 wide on the default 1080 screen: shots 0 to 4 land at x =
    // 108, 324, 540, 756 and 972, and shot 5 is at 108 again.
    const Engine::Vector2 at{static_cast<float>(108 + 216 * (shot % 5)), 900};
    if (phase == 0) events.push_back(PlatformEvent::PointerDown(0, at));
    if (phase == 1) events.push_back(PlatformEvent::PointerUp(0, at));
    tape.AddFrame(Frame(1.0 / 60.0, events));
  }
  return tape;
}

// A player's run in a window at 60 Hz: 9,000 frames measured with
// `jitterSeconds` of noise and run as whole ticks, and 300 shots, each a
// press at fractional pixels (a window scaled to its density) and, two
// frames later, a release where it was.
InputTape WindowRun(double jitterSeconds, unsigned seed) {
  InputTape tape;
  Engine::FrameTicks ticks;
  std::mt19937 random(seed);
  // The standard fixes the numbers mt19937 gives but not how normal_distribution uses them, so the
  // exact jitter, and with it the encoded size, can differ between standard libraries.
  std::normal_distribution<double> jitter(0, jitterSeconds);
  double last = 0;
  // Kept outside the loop because the release two frames later repeats the position of the press.
  Engine::Vector2 at;
  for (int frame = 1; frame <= 9000; ++frame) {
    const double now = frame / 60.0 + jitter(random);
    // Jitter can put a frame before the one it follows, so a negative difference is raised to zero
    // before it is turned into ticks.
    const double interval = ticks.Next(std::max(0.0, now - last));
    last = now;
    std::vector<PlatformEvent> events;
    if (frame % 30 == 0) {
      at = {static_cast<float>(100 + random() % 800) + 0.375f, 1400.5f};
      events.push_back(PlatformEvent::PointerDown(0, at));
    }
    if (frame % 30 == 2) events.push_back(PlatformEvent::PointerUp(0, at));
    tape.AddFrame(Frame(interval, events));
  }
  return tape;
}

// Every kind of event and setting: fractional and negative-zero positions,
// intervals of whole microseconds and of any bits, a resize and a new
// density, events between frames and after the last one.
InputTape EveryKind() {
  InputTape tape;
  // Comes before the first frame, so playback hands it over together with frame 0.
  tape.AddBetween(PlatformEvent::Focus(true));
  tape.AddFrame(Frame(0.016667, {PlatformEvent::PointerDown(0, {10.25f, -0.0f}), PlatformEvent::TextInput("é!")}));
  tape.AddFrame(Frame(0.016667, {PlatformEvent::PointerMove(3, {-5, 1e6f}), PlatformEvent::KeyDown(Key::Escape)}));
  // About 16683.35 microseconds, so unlike the two intervals above it cannot be kept as a whole
  // number of microseconds.
  tape.AddFrame(Frame(1.0 / 59.94, {PlatformEvent::PointerUp(3, {-5, 7}), PlatformEvent::KeyUp(Key::Down)}));
  tape.AddBetween(PlatformEvent::Pause(true));
  tape.AddBetween(PlatformEvent::Pause(false));
  tape.AddFrame(Frame(0.5, {PlatformEvent::Resize({720, 1280})}, {720, 1280}, 2.625f));
  tape.AddFrame(Frame(0.5, {}, {720, 1280}, 2.625f));
  tape.AddFrame(Frame(0.5, {}, {720, 1280}, 2.625f));
  // Goes back to Frame's default size and density with no Resize event, so the change must be kept
  // apart from the events. An interval of zero is a valid one.
  tape.AddFrame(Frame(0, {PlatformEvent::Focus(false), PlatformEvent::Quit()}));
  tape.AddBetween(PlatformEvent::Quit());
  return tape;
}

// What a reader plays back, frame by frame, as one flat list to compare.
struct Played {
  std::vector<FrameInput> frames;
  std::vector<std::vector<PlatformEvent>> between;
};
Played PlayBack(const InputTape& tape) {
  Played p;
  InputTape::Reader reader = tape.Read();
  FrameInput input;
  std::vector<PlatformEvent> between;
  // Next fills both arguments and the loop reuses them, so what is kept must be a copy; between
  // has to come back empty when nothing lay before a frame.
  while (reader.Next(input, between)) {
    p.frames.push_back(input);
    p.between.push_back(between);
  }
  return p;
}

TEST(InputTape, EncodesAndDecodesToTheSameFrames) {
  struct Case {
    const char* name;
    InputTape tape;
    // Room for the whole encoded tape. The bot's run may take 14 bytes a shot plus 3, or 4203
    // bytes for 12,000 frames; the window and page runs of 9,000 frames get 8192, less than a byte
    // a frame.
    std::size_t maxBytes;
  };
  InputTape jitter;
  std::mt19937 random(7);
  for (int i = 0; i < 600; ++i) jitter.AddFrame(Frame((16000 + random() % 1500) / 1e6));
  const Case cases[] = {
      {"empty", InputTape{}, 3},
      {"a bot's run of 300 shots", BotRun(), 300 * 14 + 3},
      {"every kind of event", EveryKind(), 200},
      {"a window's jittery whole microseconds", jitter, 600 * 4},
      {"a window's run of 300 shots at 60 Hz", WindowRun(0.0005, 3), 8 * 1024},
      {"a page's run of 300 shots, two milliseconds of jitter", WindowRun(0.002, 4), 8 * 1024},
  };
  for (const Case& c : cases) {
    const std::vector<uint8_t> bytes = c.tape.Encode();
    EXPECT_LE(bytes.size(), c.maxBytes) << c.name;
    Engine::Result<InputTape> back = InputTape::Decode(bytes);
    ASSERT_TRUE(back.Ok()) << c.name << ": " << back.Error();
    EXPECT_TRUE(back.Value() == c.tape) << c.name;
    EXPECT_EQ(back.Value().FrameCount(), c.tape.FrameCount()) << c.name;
    // A decoded tape must give the very bytes it came from, so the encoding may depend on the
    // content alone and not on how the tape was built.
    EXPECT_EQ(back.Value().Encode(), bytes) << c.name;
  }
}

TEST(InputTape, PlaysBackEveryFrameWithWhatCameBetween) {
  const InputTape tape = EveryKind();
  const Played p = PlayBack(tape);
  ASSERT_EQ(p.frames.size(), 7u);
  ASSERT_EQ(p.between[0].size(), 1u);
  EXPECT_EQ(p.between[0][0].Type, Engine::PlatformEventType::Focus);
  EXPECT_EQ(p.between[3].size(), 2u);
  for (int i : {1, 2, 4, 5, 6}) EXPECT_TRUE(p.between[i].empty()) << i;
  // -0.0f compares equal to 0.0f, so it takes the sign bit to show that it survived.
  EXPECT_EQ(std::signbit(p.frames[0].Events[0].Position.y), true);
  EXPECT_EQ(p.frames[0].Events[1].Text, "é!");
  EXPECT_EQ(p.frames[2].Interval, 1.0 / 59.94);
  EXPECT_EQ(p.frames[5].ScreenSize, (Engine::Vector2Int{720, 1280}));
  EXPECT_EQ(p.frames[5].PixelDensity, 2.625f);
  EXPECT_TRUE(p.frames[5].Events.empty());
  // Trailing is asked of a new reader that has not stepped through the frames.
  ASSERT_EQ(tape.Read().Trailing().size(), 1u);
  // A run of quiet frames plays as many frames as were added.
  EXPECT_EQ(PlayBack(BotRun()).frames.size(), 12000u);
}

// Intervals as a window, a page or a test hands them: whole ticks that step
// a little or a lot, whole microseconds, any bits, none at all; some frames
// with events. Every frame's interval plays back bit for bit.
TEST(InputTape, RandomIntervalsPlayBackBitForBit) {
  std::mt19937 random(13);
  for (int round = 0; round < 200; ++round) {
    InputTape tape;
    // Lives across the frames of a round, so the small steps below start from the last tick value,
    // even when other kinds of interval came in between.
    int64_t ticks = 10;
    std::vector<double> added;
    const int frames = 1 + static_cast<int>(random() % 400);
    for (int i = 0; i < frames; ++i) {
      double interval = 0;
      switch (random() % 8) {
        case 0:
          interval = (16000 + random() % 1500) / 1e6;
          break;
        case 1:
          // A 32-bit number times 2^-36, so a value from 0 to just under 1/16 s in steps of 2^-36.
          interval = std::ldexp(static_cast<double>(random()), -36);
          break;
        case 2:
          interval = 0;
          break;
        case 3:
          ticks = random() % 3000;
          interval = static_cast<double>(ticks) / Engine::kTicksPerSecond;
          break;
        default:
          // Taken for four of the eight draws. The step runs from -9 to 9; the cast makes it
          // signed before the 9 is taken off, and the clamp keeps the interval from going below
          // zero.
          ticks = std::max<int64_t>(0, ticks + static_cast<int>(random() % 19) - 9);
          interval = static_cast<double>(ticks) / Engine::kTicksPerSecond;
      }
      std::vector<PlatformEvent> events;
      if (random() % 6 == 0) events.push_back(PlatformEvent::PointerDown(0, {1, 2}));
      if (random() % 20 == 0) tape.AddBetween(PlatformEvent::Focus(true));
      tape.AddFrame(Frame(interval, events));
      added.push_back(interval);
    }
    const std::vector<uint8_t> bytes = tape.Encode();
    Engine::Result<InputTape> back = InputTape::Decode(bytes);
    ASSERT_TRUE(back.Ok()) << "round " << round << ": " << back.Error();
    ASSERT_TRUE(back.Value() == tape) << "round " << round;
    const Played p = PlayBack(back.Value());
    ASSERT_EQ(p.frames.size(), added.size()) << "round " << round;
    for (std::size_t i = 0; i < added.size(); ++i) {
      // Compares bits, since == would take -0.0 for 0.0.
      ASSERT_EQ(Engine::BitCast<uint64_t>(p.frames[i].Interval), Engine::BitCast<uint64_t>(added[i]))
          << "round " << round << " frame " << i;
    }
    EXPECT_EQ(back.Value().Encode(), bytes) << "round " << round;
  }
}

// What quiet frames cost by how their intervals come, per thousand frames.
TEST(InputTape, QuietFramesCostByTheirPace) {
  struct Case {
    const char* name;
    std::vector<double> intervals;
    std::size_t maxBytes;
  };
  auto ticks = [](std::initializer_list<int> pattern, int frames) {
    std::vector<double> out;
    for (int i = 0; i < frames; ++i) out.push_back(pattern.begin()[i % pattern.size()] / Engine::kTicksPerSecond);
    return out;
  };
  auto stalls = [] {
    std::vector<double> out(1000, 10 / Engine::kTicksPerSecond);
    // Frames 0, 100 and so on to 900 last 200 ticks instead of 10: ten stalls, for which the table
    // allows nine bytes each and four more.
    for (std::size_t i = 0; i < out.size(); i += 100) out[i] = 200 / Engine::kTicksPerSecond;
    return out;
  };
  auto paced = [](double hertz, double jitter, unsigned seed) {
    Engine::FrameTicks frameTicks;
    std::mt19937 random(seed);
    std::normal_distribution<double> noise(0, jitter);
    std::vector<double> out;
    double last = 0;
    for (int i = 1; i <= 1000; ++i) {
      // The noise is put on an ideal schedule and not added up, so a late frame tends to be
      // followed by a shorter interval and the run keeps its pace.
      const double at = i / hertz + noise(random);
      out.push_back(frameTicks.Next(std::max(0.0, at - last)));
      last = at;
    }
    return out;
  };
  // The bounds follow the pattern: one steady pace fits in 6 bytes for 1000 frames, alternating
  // intervals cost about a byte a frame, and a longer frame in every ten costs two bytes per ten
  // frames, 100 * 2 + 4.
  const Case cases[] = {
      {"a fixed clock", ticks({10}, 1000), 6},
      {"a tick more every frame in turn", ticks({10, 11}, 1000), 1000 + 4},
      {"caught up every tenth frame", ticks({10, 10, 10, 10, 10, 10, 10, 10, 10, 12}, 1000), 200 + 4},
      {"a stall every hundred frames", stalls(), 10 * 9 + 4},
      {"a window at 59.94 Hz", paced(59.94, 0.0005, 1), 40},
      {"a page at 60 Hz, two milliseconds of jitter", paced(60, 0.002, 2), 300},
      {"144 Hz", paced(144, 0.0003, 3), 250},
  };
  for (const Case& c : cases) {
    InputTape tape;
    for (double interval : c.intervals) tape.AddFrame(Frame(interval));
    const std::vector<uint8_t> bytes = tape.Encode();
    EXPECT_LE(bytes.size(), c.maxBytes) << c.name;
    Engine::Result<InputTape> back = InputTape::Decode(bytes);
    ASSERT_TRUE(back.Ok()) << c.name << ": " << back.Error();
    EXPECT_TRUE(back.Value() == tape) << c.name;
  }
}

TEST(InputTape, StepsInTicksKeepToTheFrameLimit) {
  Engine::TapeLimits limits;
  limits.MaxFrames = 2;
  EXPECT_TRUE(InputTape::Decode(std::vector<uint8_t>{'T', 3, 0x49, 0x47, 0}, limits).Ok());
  EXPECT_TRUE(InputTape::Decode(std::vector<uint8_t>{'T', 3, 0x29, 2, 0}, limits).Ok());
  // The second tape here differs from the accepted one above in one byte, 3 in place of 2, and
  // that alone takes it past the limit of two.
  const std::vector<uint8_t> over[] = {{'T', 3, 0x49, 0x47, 0x49, 0}, {'T', 3, 0x29, 3, 0}, {'T', 3, 0x69, 0}};
  for (const std::vector<uint8_t>& bytes : over) {
    Engine::Result<InputTape> back = InputTape::Decode(bytes, limits);
    ASSERT_FALSE(back.Ok());
    EXPECT_NE(back.Error().find("too many frames"), std::string::npos) << back.Error();
  }
}

// Each cut in a buffer of its own, so that a read past its end is one the
// sanitizers see.
TEST(InputTape, ATruncatedTapeIsRefusedAtAnOffsetInsideIt) {
  const std::vector<uint8_t> whole = EveryKind().Encode();
  for (std::size_t cut = 0; cut < whole.size(); ++cut) {
    auto part = std::make_unique<uint8_t[]>(cut + 1);
    std::copy(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(cut), part.get());
    Engine::Result<InputTape> back = InputTape::Decode({part.get(), cut});
    ASSERT_FALSE(back.Ok()) << "cut at " << cut;
    const std::string& error = back.Error();
    EXPECT_EQ(error.rfind("The input tape is damaged at byte ", 0), 0u) << error;
    const std::size_t at = std::stoul(error.substr(std::string("The input tape is damaged at byte ").size()));
    EXPECT_LE(at, cut) << error;
  }
}

TEST(InputTape, HostileBytesAreRefusedWithOneSentence) {
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    const char* says;
  };
  // The byte after 'T' is the format, and what is allowed depends on it: 0x19 gets "cannot step
  // from" in format 3 but "unknown kind" in format 2.
  const Case cases[] = {
      {"another file", {'P', 'K', 3, 4}, "not an input tape"},
      {"a later format", {'T', 4, 0}, "format 4 is not one this build reads"},
      {"a step in ticks from an interval of microseconds", {'T', 3, 3, 1, 0x19, 0}, "cannot step from"},
      {"a step below no time at all", {'T', 3, 8, 0, 0x17, 0}, "not a time"},
      {"an interval of ticks an hour long", {'T', 3, 8, 0x80, 0xeb, 0x83, 0x01, 1, 1, 0}, "an hour or more"},
      {"ticks in a second-format tape", {'T', 2, 8, 10, 1, 1, 0}, "unknown kind"},
      {"a step in ticks in a second-format tape", {'T', 2, 0x19, 0}, "unknown kind"},
      {"a short run of ticks in a second-format tape", {'T', 2, 0x49, 0}, "unknown kind"},
      {"a run of ticks of no frames", {'T', 3, 0x29, 0, 0}, "too many frames"},
      {"a record between the steps and the runs", {'T', 3, 0x35, 0}, "unknown kind"},
      {"an interval of ticks that never ends",
       {'T', 3, 8, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff},
       "runs on"},
      {"a first-format tape with a pointer where the last was", {'T', 1, 2, 1, 0x42, 0}, "unknown kind"},
      {"a pointer where no pointer was", {'T', 2, 2, 1, 0x62, 0}, "where no pointer was"},
      {"more frames than the limit", {'T', 1, 1, 0xff, 0xff, 0xff, 0xff, 0x0f, 0}, "too many frames"},
      {"an event of no kind", {'T', 1, 2, 1, 0x0e, 0}, "unknown kind"},
      {"a key of no kind", {'T', 1, 2, 1, 3, 200, 0}, "key is of an unknown kind"},
      {"a text longer than the bytes", {'T', 1, 2, 1, 5, 100, 'a', 0}, "text is too long"},
      {"a pointer at not a number", {'T', 1, 2, 1, 0, 0, 0, 0, 0xc0, 0x7f, 0, 0, 0, 0, 0}, "not a number"},
      {"a frame that lasts for ever", {'T', 1, 4, 0, 0, 0, 0, 0, 0, 0xf0, 0x7f, 1, 1, 0}, "not a time"},
      {"a number that never ends",
       {'T', 1, 1, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff},
       "runs on"},
      {"bytes after the end", {'T', 1, 0, 0}, "past its end"},
  };
  for (const Case& c : cases) {
    Engine::Result<InputTape> back = InputTape::Decode(c.bytes);
    ASSERT_FALSE(back.Ok()) << c.name;
    EXPECT_NE(back.Error().find(c.says), std::string::npos) << c.name << ": " << back.Error();
    EXPECT_EQ(back.Error().back(), '.') << c.name;
  }
}

// Random damage never crashes the reader; what it accepts encodes back to a
// tape that decodes to itself.
TEST(InputTape, RandomDamageIsReadSafely) {
  const std::vector<uint8_t> whole = EveryKind().Encode();
  std::mt19937 random(11);
  for (int round = 0; round < 20000; ++round) {
    std::vector<uint8_t> bytes = whole;
    // One to four bits are flipped, depending on the round. The same bit can be drawn twice and so
    // be restored, which leaves a tape that is rightly accepted.
    for (int flips = 1 + round % 4; flips > 0; --flips) bytes[random() % bytes.size()] ^= 1u << (random() % 8);
    Engine::Result<InputTape> back = InputTape::Decode(bytes);
    if (!back.Ok()) continue;
    // Tapes are compared and not bytes, because damaged input that is accepted need not be spelled
    // the way Encode writes it.
    Engine::Result<InputTape> again = InputTape::Decode(back.Value().Encode());
    ASSERT_TRUE(again.Ok()) << again.Error();
    EXPECT_TRUE(again.Value() == back.Value());
  }
}

}  // namespace
