#include "server/player_name.h"

#include <gtest/gtest.h>

namespace {

TEST(PlayerName, LengthAndCharactersAreChecked) {
  for (const char* good : {"Ann", "dee dee", "x_y-z", "Player 1234567", "abcdefghijklmnop"}) {
    EXPECT_EQ(Server::CheckPlayerName(good), "") << good;
  }
  for (const char* bad : {"", "ab", "abcdefghijklmnopq", " Ann", "Ann ", "-Ann", "An  n", "Zoë", "a\tb", "<script>",
                          "Ann\n", "O'Brien"}) {
    const std::string why = Server::CheckPlayerName(bad);
    EXPECT_FALSE(why.empty()) << bad;
    EXPECT_EQ(why.back(), '.') << bad;
  }
  EXPECT_EQ(Server::NameKey("Dee Dee"), Server::NameKey("dEE dee"));
}

}  // namespace
