#pragma once
// Measuring sounds in tests: the fundamental frequency of a stretch of a clip, by
// normalised autocorrelation, and its peak level.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace SoundCheck {

// The fundamental in Hz of samples [from, from + length), looked for between
// minHz and maxHz; 0 when nothing periodic is found.
double Fundamental(const std::vector<std::int16_t>& samples, std::size_t from, std::size_t length, int sampleRate,
                   double minHz = 80, double maxHz = 4000);

int PeakMagnitude(const std::vector<std::int16_t>& samples);  // largest |sample|

}  // namespace SoundCheck
