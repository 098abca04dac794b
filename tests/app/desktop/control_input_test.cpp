// The window's control input: whole lines as they arrive, never a wait.
#include <gtest/gtest.h>
#include <unistd.h>

#include "app/desktop/control_input.h"

namespace {

// A pipe plays the part of the control input: tests write pieces of text into fds[1] while
// ControlInput reads fds[0], and closing the write end marks the end of input.
struct ControlInputTest : ::testing::Test {
  int fds[2] = {-1, -1};
  ControlInputTest() { EXPECT_EQ(pipe(fds), 0); }
  ~ControlInputTest() override {
    close(fds[0]);
    // A test that closes the write end itself sets it to -1, so it is not closed twice.
    if (fds[1] >= 0) close(fds[1]);
  }
  void Write(const std::string& text) { ASSERT_EQ(write(fds[1], text.data(), text.size()), ssize_t(text.size())); }
};

TEST_F(ControlInputTest, GivesWholeLinesAsTheyArriveWithoutWaiting) {
  App::ControlInput input(fds[0]);
  std::string line;
  EXPECT_FALSE(input.NextLine(line)) << "nothing there yet, and no wait";
  Write("{\"cmd\":\"sta");
  EXPECT_FALSE(input.NextLine(line)) << "half a line is kept";
  // One write completes the half line, adds a whole one and leaves "second" without its newline.
  Write("te\"}\nfirst\nsecond");
  ASSERT_TRUE(input.NextLine(line));
  EXPECT_EQ(line, "{\"cmd\":\"state\"}");
  ASSERT_TRUE(input.NextLine(line));
  EXPECT_EQ(line, "first");
  EXPECT_FALSE(input.NextLine(line));
  EXPECT_FALSE(input.Ended());
  close(fds[1]);
  fds[1] = -1;
  ASSERT_TRUE(input.NextLine(line)) << "the last line counts without its end";
  EXPECT_EQ(line, "second");
  EXPECT_FALSE(input.NextLine(line));
  EXPECT_TRUE(input.Ended());
}

}  // namespace
