// What the progress says: a bar of runs done with the rate and time left on
// a terminal, a plain line at each tenth of the way otherwise.
#include <gtest/gtest.h>

#include <sstream>

#include "app/autoplay/progress_meter.h"

namespace {

using App::ProgressMeter;

TEST(ProgressMeter, BarAndLineSayRunsRateAndTimeLeft) {
  EXPECT_EQ(ProgressMeter::BarText(0, 100, 0, 10), "[..........] 0/100 runs  0.0 runs/s  ? left");
  EXPECT_EQ(ProgressMeter::BarText(25, 100, 5, 10), "[##........] 25/100 runs  5.0 runs/s  0:15 left");
  EXPECT_EQ(ProgressMeter::BarText(100, 100, 20, 10), "[##########] 100/100 runs  5.0 runs/s  0:00 left");
  EXPECT_EQ(ProgressMeter::BarText(1, 10000, 2, 10), "[..........] 1/10000 runs  0.5 runs/s  5:33:18 left");
  EXPECT_EQ(ProgressMeter::LineText(50, 200, 10), "autoplay: 50 of 200 runs, 5.0 runs a second, about 0:30 left");
}

TEST(ProgressMeter, OffATerminalWritesALineAtEachTenth) {
  std::ostringstream out;
  ProgressMeter meter(out, false, 20);
  for (int done = 1; done <= 20; ++done) meter.Update(done, done * 0.5);
  meter.Finish(20, 10);
  std::string text = out.str();
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 10) << text;
  EXPECT_EQ(text.find('\r'), std::string::npos);
  EXPECT_TRUE(text.ends_with("autoplay: 20 of 20 runs, 2.0 runs a second, about 0:00 left\n")) << text;
}

TEST(ProgressMeter, OnATerminalRedrawsOneLineAtMostTenTimesASecond) {
  std::ostringstream out;
  ProgressMeter meter(out, true, 1000);
  for (int done = 1; done <= 1000; ++done) meter.Update(done, done * 0.001);  // a second in all
  meter.Finish(1000, 1);
  std::string text = out.str();
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << "one line, redrawn";
  EXPECT_LE(std::count(text.begin(), text.end(), '\r'), 13);
  EXPECT_GE(std::count(text.begin(), text.end(), '\r'), 10);
}

}  // namespace
