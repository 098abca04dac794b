#pragma once
// Progress of a long autoplay: on a terminal, one bar redrawn in place (runs
// done, runs a second, time left); otherwise a plain line now and then, so a
// log stays readable.
#include <iosfwd>
#include <string>

namespace App {

class ProgressMeter {
 public:
  ProgressMeter(std::ostream& out, bool terminal, int total) : _out(out), _terminal(terminal), _total(total) {}
  // `done` runs after `seconds` of wall time; draws only when something new is worth saying.
  void Update(int done, double seconds);
  // The last word: leaves the terminal's line for what follows.
  void Finish(int done, double seconds);

  // What the bar or line says, for these figures.
  static std::string BarText(int done, int total, double seconds, int width = 30);
  static std::string LineText(int done, int total, double seconds);

 private:
  std::ostream& _out;
  bool _terminal;
  int _total;
  double _lastDrawn = -1;
  int _lastLineTenth = 0;
  bool _drawn = false;
};

}  // namespace App
