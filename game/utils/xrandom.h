#pragma once
// The game's one random generator. Seeded from the clock on first use, or
// from a number so that a run can be replayed exactly. Its own arithmetic
// (no standard distributions), so a seed gives the same run on every
// platform and compiler.
#include <cstdint>

namespace Utils {

class XRandom {
 public:
  static void Seed(uint64_t seed);
  static uint64_t CurrentSeed();
  // min to max - 1; min when the range is empty.
  static int Range(int min, int max);
  // min + (max - min) * u, u uniform in [0, 1).
  static float Range(float min, float max);
  static uint32_t NextUInt();
};

class RandomHelper {
 public:
  static bool Chance(float chance, float total);
  static bool Chance01(float chance) { return Chance(chance, 1); }
};

}  // namespace Utils
