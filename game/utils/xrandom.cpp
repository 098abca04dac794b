/*
 * Holds one process-wide generator state that NextUInt advances a step per call; both Range
 * overloads and Chance derive their results from that output. Drawing or asking for the seed first
 * seeds from the clock unless Seed has already run.
 */
#include "game/utils/xrandom.h"

#include <chrono>

#include "engine/core/split_mix.h"

namespace Utils {
namespace {
// xoshiro128** seeded through splitmix64: small, fast and well tested.
struct Generator {
  uint32_t s[4] = {0, 0, 0, 0};
  uint64_t seed = 0;
  bool seeded = false;
};

Generator& Gen() {
  static Generator g;
  return g;
}

uint32_t Rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

void EnsureSeeded() {
  if (!Gen().seeded) XRandom::Seed(static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()));
}
}  // namespace

void XRandom::Seed(uint64_t seed) {
  Generator& g = Gen();
  g.seed = seed;
  g.seeded = true;
  uint64_t x = seed;
  uint64_t a = Engine::SplitMixNext(x), b = Engine::SplitMixNext(x);
  g.s[0] = static_cast<uint32_t>(a);
  g.s[1] = static_cast<uint32_t>(a >> 32);
  g.s[2] = static_cast<uint32_t>(b);
  g.s[3] = static_cast<uint32_t>(b >> 32);
  // An all-zero state would stay zero under the shifts and xors and yield only zeros.
  if ((g.s[0] | g.s[1] | g.s[2] | g.s[3]) == 0) g.s[0] = 1;
}

uint64_t XRandom::CurrentSeed() {
  EnsureSeeded();
  return Gen().seed;
}

uint32_t XRandom::NextUInt() {
  EnsureSeeded();
  uint32_t* s = Gen().s;
  uint32_t result = Rotl(s[1] * 5, 7) * 9;
  uint32_t t = s[1] << 9;
  s[2] ^= s[0];
  s[3] ^= s[1];
  s[1] ^= s[2];
  s[0] ^= s[3];
  s[2] ^= t;
  s[3] = Rotl(s[3], 11);
  return result;
}

int XRandom::Range(int min, int max) {
  // An empty range spends no draw, so the sequence does not move.
  if (max <= min) return min;
  // Widened before subtracting, since max - min can exceed an int.
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
  // Multiply-shift maps 32 random bits onto the span without a modulo.
  uint64_t pick = (static_cast<uint64_t>(NextUInt()) * span) >> 32;
  // For Range(0, 6), a draw of 0x80000000 picks 3 and the largest draw picks 5.
  return static_cast<int>(min + static_cast<int64_t>(pick));
}

float XRandom::Range(float min, float max) {
  // 24 bits fit a float exactly, keeping u below 1.
  float u = static_cast<float>(NextUInt() >> 8) * (1.0f / 16777216.0f);
  return min + (max - min) * u;
}

bool RandomHelper::Chance(float chance, float total) { return XRandom::Range(0.0f, total) <= chance; }

}  // namespace Utils
