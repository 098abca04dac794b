/*
 * Checks which player names are accepted, that each refusal is a sentence, and that name keys
 * ignore case.
 */
#include "server/player_name.h"

#include <gtest/gtest.h>

namespace {

TEST(PlayerName, LengthAndCharactersAreChecked) {
  for (const char* good : {"Ann", "dee dee", "x_y-z", "Player 1234567", "abcdefghijklmnop"}) {
    const Engine::Status allowed = Server::CheckPlayerName(good);
    EXPECT_TRUE(allowed.Ok()) << good << ": " << allowed.Error();
  }
  // The lengths sit just outside the accepted range: 2 and 17 characters here, against 3 and 16
  // above.
  for (const char* bad : {"", "ab", "abcdefghijklmnopq", " Ann", "Ann ", "-Ann", "An  n", "Zoë", "a\tb", "<script>",
                          "Ann\n", "O'Brien"}) {
    const Engine::Status allowed = Server::CheckPlayerName(bad);
    ASSERT_FALSE(allowed.Ok()) << bad;
    EXPECT_EQ(allowed.Error().back(), '.') << bad;
  }
  EXPECT_EQ(Server::NameKey("Dee Dee"), Server::NameKey("dEE dee"));
}

}  // namespace
