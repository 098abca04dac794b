/*
 * Formats and prints progress from the finished runs and the seconds passed. Update decides
 * whether a redraw or line is due, using what it last printed, and Finish prints without that
 * check.
 */
#include "app/autoplay/progress_meter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ostream>

namespace App {
namespace {
// Rounds before splitting, so 59.6 seconds shows as 1:00 and 3661 as 1:01:01.
std::string Clock(double seconds) {
  long s = std::lround(std::max(0.0, seconds));
  char text[32];
  if (s >= 3600)
    std::snprintf(text, sizeof text, "%ld:%02ld:%02ld", s / 3600, s / 60 % 60, s % 60);
  else
    std::snprintf(text, sizeof text, "%ld:%02ld", s / 60, s % 60);
  return text;
}

double Rate(int done, double seconds) { return seconds > 0 ? done / seconds : 0; }

// Assumes the average pace so far holds: 25 of 100 runs in 10 seconds is 2.5 a second, leaving 75
// / 2.5 = 30 seconds. A rate of 0 gives "?" instead of a division by zero.
std::string Left(int done, int total, double seconds) {
  double rate = Rate(done, seconds);
  return rate > 0 ? Clock((total - done) / rate) : "?";
}
}  // namespace

std::string ProgressMeter::BarText(int done, int total, double seconds, int width) {
  // At width 30, 25 of 100 fills 30 * 25 / 100 = 7 cells. The clamp keeps the fill inside the
  // string.
  int filled = total > 0 ? std::clamp(static_cast<int>(static_cast<long long>(width) * done / total), 0, width) : width;
  char tail[128];
  std::snprintf(tail, sizeof tail, "] %d/%d runs  %.1f runs/s  %s left", done, total, Rate(done, seconds),
                Left(done, total, seconds).c_str());
  std::string bar(static_cast<size_t>(width) + 1, '.');
  bar[0] = '[';
  std::fill(bar.begin() + 1, bar.begin() + 1 + filled, '#');
  return bar.append(tail);
}

std::string ProgressMeter::LineText(int done, int total, double seconds) {
  char text[160];
  std::snprintf(text, sizeof text, "autoplay: %d of %d runs, %.1f runs a second, about %s left", done, total,
                Rate(done, seconds), Left(done, total, seconds).c_str());
  return text;
}

void ProgressMeter::Update(int done, double seconds) {
  if (_terminal) {
    // Ten redraws a second are plenty for the eye.
    if (_drawn && seconds - _lastDrawn < 0.1 && done < _total) return;
    // The escape erases the rest of the line, where a longer earlier text would show through.
    _out << "\r" << BarText(done, _total, seconds) << "\x1b[K" << std::flush;
    _lastDrawn = seconds;
    _drawn = true;
    return;
  }
  // A line at every tenth of the way.
  int tenth = _total > 0 ? static_cast<int>(10LL * done / _total) : 10;
  // Several tenths passed at once give one line; the last is left to Finish.
  if (tenth <= _lastLineTenth || done >= _total) return;
  _lastLineTenth = tenth;
  _out << LineText(done, _total, seconds) << "\n" << std::flush;
}

void ProgressMeter::Finish(int done, double seconds) {
  if (_terminal) {
    _out << "\r" << BarText(done, _total, seconds) << "\x1b[K\n" << std::flush;
    return;
  }
  _out << LineText(done, _total, seconds) << "\n" << std::flush;
}

}  // namespace App
