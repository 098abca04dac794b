/*
 * Finds the pitch of a stretch of samples by comparing it with itself shifted by each candidate
 * period, and also measures the peak level. The limits in Hz become a range of lags, each lag gets
 * a correlation normalised for loudness, and the first strong peak is turned back into a
 * frequency.
 */
#include "content/support/pitch.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace SoundCheck {

double Fundamental(const std::vector<std::int16_t>& samples, std::size_t from, std::size_t length, int sampleRate,
                   double minHz, double maxHz) {
  if (from + length > samples.size()) return 0;
  auto lagFor = [&](double hz) { return static_cast<std::size_t>(sampleRate / hz); };
  std::size_t shortest = std::max<std::size_t>(2, lagFor(maxHz)), longest = lagFor(minHz);
  // The stretch must be longer than two of the longest periods: at 44100 Hz and a minimum of 80 Hz
  // the lag is 551, so 1102 samples are still too few.
  if (longest * 2 >= length) return 0;
  std::size_t window = length - longest;
  auto correlation = [&](std::size_t lag) {
    double cross = 0, energyA = 0, energyB = 0;
    for (std::size_t i = 0; i < window; ++i) {
      double a = samples[from + i], b = samples[from + i + lag];
      cross += a * b, energyA += a * a, energyB += b * b;
    }
    return energyA > 0 && energyB > 0 ? cross / std::sqrt(energyA * energyB) : 0.0;
  };
  std::vector<double> r(longest + 2, 0.0);
  double best = 0;
  for (std::size_t lag = shortest; lag <= longest + 1; ++lag) best = std::max(best, r[lag] = correlation(lag));
  if (best < 0.5) return 0;
  // The first peak nearly as high as the best one is the period; later peaks are its multiples.
  for (std::size_t lag = shortest + 1; lag <= longest; ++lag) {
    if (r[lag] >= 0.9 * best && r[lag] >= r[lag - 1] && r[lag] >= r[lag + 1]) {
      // A parabola through the peak and its neighbours places it between samples.
      double denominator = r[lag - 1] - 2 * r[lag] + r[lag + 1];
      // Neighbours of 0.8 and 0.9 around a peak of 1.0 give 0.5 * -0.1 / -0.3, a shift of about
      // 0.17 towards the higher one.
      double shift = denominator != 0 ? 0.5 * (r[lag - 1] - r[lag + 1]) / denominator : 0;
      return sampleRate / (lag + shift);
    }
  }
  return 0;
}

int PeakMagnitude(const std::vector<std::int16_t>& samples) {
  int peak = 0;
  // Widened to int because the magnitude of -32768 does not fit in 16 bits.
  for (std::int16_t s : samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
  return peak;
}

}  // namespace SoundCheck
