// Answers held for the main loop: delivered in order, and what a delivered call posts
// waits for the next delivery.
#include <gtest/gtest.h>

#include "stand_ins/support/main_loop_queue.h"

namespace {

TEST(MainLoopQueue, DeliversInOrderAndHoldsWhatHandlersPostForTheNextRound) {
  Sdk::MainLoopQueue queue;
  std::vector<std::string> heard;
  queue.Post([&] { heard.push_back("first"); });
  queue.Post([&] {
    heard.push_back("second");
    queue.Post([&] { heard.push_back("posted by second"); });
  });
  EXPECT_TRUE(heard.empty()) << "nothing runs inside Post";
  queue.Deliver();
  EXPECT_EQ(heard, (std::vector<std::string>{"first", "second"}));
  EXPECT_EQ(queue.Pending(), 1u);
  queue.Deliver();
  EXPECT_EQ(heard.back(), "posted by second");
  EXPECT_EQ(queue.Pending(), 0u);
}

}  // namespace
