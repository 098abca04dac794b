/*
 * Turns a replay into bytes and back. EncodeReplay writes the fields in one fixed order in the
 * newest format, and DecodeReplay reads them in that same order, passing over fields an older
 * format lacks, so a new field needs the same place in both and a higher format number.
 * WithReplayCheck puts a checksum of everything before it at the end. While the fields are read, a
 * failure is kept in the reader and becomes a refusal at the end of DecodeReplay.
 */
#include "game/replay/replay_file.h"

#include <array>

#include <cmath>

#include "engine/core/bit_cast.h"
#include "engine/core/byte_stream.h"

namespace Replay {

namespace {

constexpr std::array<uint8_t, 8> kMagic = {'U', 'P', 'S', 'H', 'O', 'T', 'R', 'P'};
constexpr std::size_t kMaxStartFiles = 8;
constexpr std::size_t kMaxNameBytes = 255;
constexpr std::size_t kMaxDayBytes = 10;              // "YYYY-MM-DD"
constexpr std::size_t kMaxStartFileBytes = 1u << 20;  // the save's own limit
constexpr std::size_t kMaxAnswers = 100'000;
constexpr std::size_t kMaxAnswerBytes = 64u << 10;
constexpr std::size_t kMaxAdsStateBytes = 16u << 10;
constexpr std::size_t kCrcBytes = 4;
// The flags of how a replay starts (format 3).
constexpr uint8_t kInRun = 1, kAtOnce = 2;

// CRC-32 (the zlib polynomial), so that a flipped byte is told from a file
// of another version.
uint32_t Crc32(std::span<const uint8_t> bytes) {
  // Built once, on the first call. Each entry holds the effect of eight one-bit steps on one byte
  // value, so the loop below handles a whole byte at a time.
  static const std::array<uint32_t, 256> table = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t i = 0; i < 256; ++i) {
      uint32_t c = i;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xedb88320u ^ (c >> 1) : c >> 1;
      t[i] = c;
    }
    return t;
  }();
  uint32_t crc = 0xffffffffu;
  for (uint8_t b : bytes) crc = table[(crc ^ b) & 0xff] ^ (crc >> 8);
  return crc ^ 0xffffffffu;
}

// A clock as a run found it: finite, and never running backwards.
Engine::Clock::Reading ReadClock(Engine::ByteReader& in) {
  Engine::Clock::Reading c;
  c.realTime = Engine::BitCast<double>(in.Word64());
  c.gameTime = Engine::BitCast<double>(in.Word64());
  c.delta = Engine::BitCast<float>(in.Word32());
  c.unscaledDelta = Engine::BitCast<float>(in.Word32());
  c.timeScale = Engine::BitCast<float>(in.Word32());
  c.fixedAccumulator = Engine::BitCast<double>(in.Word64());
  c.frame = in.Varint();
  // Infinity would pass the tests against zero, hence the isfinite calls.
  const bool sound = std::isfinite(c.realTime) && std::isfinite(c.gameTime) && std::isfinite(c.delta) &&
                     std::isfinite(c.unscaledDelta) && std::isfinite(c.timeScale) &&
                     std::isfinite(c.fixedAccumulator) && c.realTime >= 0 && c.gameTime >= 0 && c.delta >= 0 &&
                     c.unscaledDelta >= 0 && c.timeScale >= 0 && c.fixedAccumulator >= 0 && c.fixedAccumulator < 1e6;
  // Testing Ok() first keeps an earlier read failure from being reported as a bad clock.
  if (in.Ok() && !sound) in.Fail("its run's clock is out of range");
  return c;
}

Engine::Result<ReplayFile> Refuse(std::string sentence) { return Engine::Result<ReplayFile>::Failure(sentence); }

}  // namespace

std::vector<uint8_t> EncodeReplay(const ReplayFile& replay) {
  Engine::ByteWriter w;
  w.Raw(kMagic);
  w.Varint(kFormatVersion);
  w.Varint(replay.rulesVersion);
  w.Word64(replay.seed);
  w.Text(replay.challengeDay);
  w.Signed(replay.screen.x);
  w.Signed(replay.screen.y);
  w.Text(replay.theme);
  w.Signed(replay.rubies);
  w.Varint(replay.startFiles.size());
  for (const StartFile& f : replay.startFiles) {
    w.Text(f.name);
    w.Blob(f.bytes);
  }
  w.Text(replay.adsOption);
  // A run that began at once is written as 3. The at-once flag without the in-run flag would be 2,
  // which DecodeReplay refuses.
  w.Byte(static_cast<uint8_t>((replay.startsInRun ? kInRun : 0) | (replay.startsAtOnce ? kAtOnce : 0)));
  // The clock and the ads' state are written for a run's replay only; in a session's replay
  // whatever they hold is left out.
  if (replay.startsInRun) {
    const Engine::Clock::Reading& c = replay.clock;
    w.Word64(Engine::BitCast<uint64_t>(c.realTime));
    w.Word64(Engine::BitCast<uint64_t>(c.gameTime));
    w.Word32(Engine::BitCast<uint32_t>(c.delta));
    w.Word32(Engine::BitCast<uint32_t>(c.unscaledDelta));
    w.Word32(Engine::BitCast<uint32_t>(c.timeScale));
    w.Word64(Engine::BitCast<uint64_t>(c.fixedAccumulator));
    w.Varint(c.frame);
    w.Text(replay.adsState);
  }
  w.Blob(replay.tape.Encode());
  w.Varint(replay.answers.size());
  uint64_t lastFrame = 0;
  for (const OutsideAnswer& a : replay.answers) {
    // Answers at frames 10, 10 and 25 are written as 10, 0 and 15. The list must already be sorted
    // by frame: a step backwards would wrap around to a huge unsigned number, which DecodeReplay
    // refuses.
    w.Varint(a.frame - lastFrame);  // in order, so each costs a small step
    lastFrame = a.frame;
    w.Text(a.kind);
    w.Text(a.value);
  }
  w.Varint(replay.checkpointEvery);
  w.Varint(replay.checkpoints.size());
  for (uint32_t c : replay.checkpoints) w.Word32(c);
  w.Varint(replay.end.frames);
  w.Signed(replay.end.score);
  w.Signed(replay.end.highestTile);
  w.Byte(static_cast<uint8_t>(replay.end.ending));
  w.Word64(replay.end.stateHash);
  return WithReplayCheck(w.Take());
}

std::vector<uint8_t> WithReplayCheck(std::vector<uint8_t> body) {
  const uint32_t crc = Crc32(body);
  // Lowest byte first, so 0x11223344 is appended as 44 33 22 11. DecodeReplay reads it back with
  // Word32, and the two must agree on that order.
  for (int i = 0; i < 4; ++i) body.push_back(static_cast<uint8_t>(crc >> (8 * i)));
  return body;
}

Engine::Result<ReplayFile> DecodeReplay(std::span<const uint8_t> bytes) {
  if (bytes.size() > kMaxReplayBytes) {
    return Refuse("The replay is too large (" + std::to_string(bytes.size()) + " bytes; a replay is at most " +
                  std::to_string(kMaxReplayBytes) + ").");
  }
  // The size is tested first because std::equal would otherwise read past the end of a shorter
  // input.
  if (bytes.size() < kMagic.size() || !std::equal(kMagic.begin(), kMagic.end(), bytes.begin())) {
    return Refuse("This is not a replay of the game.");
  }
  // The reader is given everything but the last four bytes, so the checksum cannot be taken for a
  // field and AtEnd means the end of the body.
  Engine::ByteReader in(bytes.first(bytes.size() >= kCrcBytes ? bytes.size() - kCrcBytes : 0), "The replay");
  for (std::size_t i = 0; i < kMagic.size(); ++i) (void)in.Byte();
  const uint64_t format = in.Varint();
  // Judged before the checksum, so that a file in another format is told as that and not as
  // damaged.
  if (in.Ok() && (format < kOldestFormatVersion || format > kFormatVersion)) {
    return Refuse("The replay is in format " + std::to_string(format) + "; this build reads formats " +
                  std::to_string(kOldestFormatVersion) + " to " + std::to_string(kFormatVersion) + ".");
  }
  // Past the format, a damaged byte anywhere is told before anything else.
  if (bytes.size() < kMagic.size() + kCrcBytes ||
      Crc32(bytes.first(bytes.size() - kCrcBytes)) !=
          Engine::ByteReader(bytes.last(kCrcBytes), "The replay's check").Word32()) {
    return Refuse("The replay is damaged: its bytes do not match their check.");
  }
  ReplayFile r;
  r.rulesVersion = static_cast<uint32_t>(in.Varint());
  if (in.Ok() && r.rulesVersion != kRulesVersion) {
    return Refuse("The replay needs version " + std::to_string(r.rulesVersion) +
                  " of the game's rules; this build plays version " + std::to_string(kRulesVersion) + ".");
  }
  r.seed = in.Word64();
  if (format >= 2) r.challengeDay = in.Text(kMaxDayBytes, "the challenge's day");
  const int64_t w = in.Signed(), h = in.Signed();
  // The limits are tested on the 64-bit values, before the next line narrows them to int.
  if (in.Ok() && (w < 1 || h < 1 || w > 16384 || h > 16384)) in.Fail("its screen size is out of range");
  r.screen = {static_cast<int>(w), static_cast<int>(h)};
  r.theme = in.Text(kMaxNameBytes, "the theme's name");
  r.rubies = in.Signed();
  const uint64_t files = in.Varint();
  if (in.Ok() && files > kMaxStartFiles) in.Fail("it holds too many files");
  // The loop also ends at the first failed read, so a damaged entry does not lead to more of them.
  for (uint64_t i = 0; i < files && in.Ok(); ++i) {
    StartFile f;
    f.name = in.Text(kMaxNameBytes, "a file's name");
    std::span<const uint8_t> content = in.Blob(kMaxStartFileBytes, "a file");
    f.bytes.assign(content.begin(), content.end());
    r.startFiles.push_back(std::move(f));
  }
  r.adsOption = in.Text(kMaxNameBytes, "the ads' settings");
  if (format >= 3) {
    const uint8_t flags = in.Byte();
    // A bit outside the two known flags, such as 4, is refused instead of ignored, since what it
    // asks of the playback is unknown.
    if (in.Ok() && (flags & ~(kInRun | kAtOnce)) != 0) in.Fail("it starts in a way this build does not know");
    if (in.Ok() && flags == kAtOnce) in.Fail("it starts a run at once outside a run");
    r.startsInRun = flags & kInRun;
    r.startsAtOnce = flags & kAtOnce;
    if (r.startsInRun) r.clock = ReadClock(in);
    if (r.startsInRun && format >= 4) r.adsState = in.Text(kMaxAdsStateBytes, "the ads' state");
  }
  // Taken before the blob is read, so that a tape that fails to decode is reported at the place
  // where it starts.
  const std::size_t tapeAt = in.Offset();
  std::span<const uint8_t> tape = in.Blob(kMaxReplayBytes, "the input tape");
  if (in.Ok()) {
    Engine::Result<Engine::InputTape> decoded = Engine::InputTape::Decode(tape);
    if (!decoded.Ok()) {
      in.Fail("its input tape does not read (" + decoded.Error() + ")", tapeAt);
    } else {
      r.tape = decoded.Take();
    }
  }
  const uint64_t answers = in.Varint();
  if (in.Ok() && answers > kMaxAnswers) in.Fail("it holds too many answers");
  uint64_t frame = 0;
  for (uint64_t i = 0; i < answers && in.Ok(); ++i) {
    const uint64_t step = in.Varint();
    // With 100 frames on the tape and the last answer at 90, a step of 10 passes and 11 fails.
    // `frame` never exceeds the frame count while the loop goes on, so the subtraction cannot
    // wrap, as adding a huge step to `frame` could.
    if (in.Ok() && step > r.tape.FrameCount() - frame) in.Fail("an answer comes after the last frame");
    frame += step;
    // Braced initialisers are evaluated left to right, so the kind is read before the value, as
    // they were written.
    OutsideAnswer a{frame, in.Text(kMaxNameBytes, "an answer's kind"), in.Text(kMaxAnswerBytes, "an answer")};
    r.answers.push_back(std::move(a));
  }
  const uint64_t every = in.Varint();
  // Zero has to fail here: the division below is reached only while the reader is still Ok.
  if (in.Ok() && (every == 0 || every > 1'000'000)) in.Fail("its checkpoints are out of range");
  r.checkpointEvery = static_cast<uint32_t>(every);
  const uint64_t checkpoints = in.Varint();
  // A tape of 600 frames with a checkpoint every 60 may hold 10 at most. Each takes four bytes, so
  // a count that the remaining bytes cannot hold is refused before the loop starts.
  if (in.Ok() && (checkpoints > r.tape.FrameCount() / r.checkpointEvery || checkpoints > in.Remaining() / 4)) {
    in.Fail("it holds more checkpoints than frames");
  }
  for (uint64_t i = 0; i < checkpoints && in.Ok(); ++i) r.checkpoints.push_back(in.Word32());
  r.end.frames = in.Varint();
  r.end.score = in.Signed();
  r.end.highestTile = in.Signed();
  const uint8_t ending = in.Byte();
  // Quit is the highest value accepted; an ending added after it must be let through here too.
  if (in.Ok() && ending > static_cast<uint8_t>(Ending::Quit)) in.Fail("its ending is of an unknown kind");
  r.end.ending = static_cast<Ending>(ending);
  r.end.stateHash = in.Word64();
  // Leftover bytes are an error, even when every field before them was read well.
  if (in.Ok() && !in.AtEnd()) in.Fail("it goes on past its end");
  if (!in.Ok()) return Refuse(in.Error());
  return r;
}

}  // namespace Replay
