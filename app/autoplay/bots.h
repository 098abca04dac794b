#pragma once
// The players of `upshot autoplay`: each picks the column for the number to
// shoot from a copy of the board.
#include <memory>
#include <string>

#include "app/autoplay/board_copy.h"
#include "app/autoplay/bot_random.h"

namespace App {

class Bot {
 public:
  virtual ~Bot() = default;
  // The column to shoot `current` into; -1 when the bot sees no shot to make.
  virtual int ChooseColumn(const BoardCopy& board, int current, BotRandom& random) = 0;
};

// Aims at any column at random, full or not, as a careless player would.
class RandomBot final : public Bot {
 public:
  int ChooseColumn(const BoardCopy& board, int current, BotRandom& random) override;
};

// Looks one shot ahead in every open column and takes the one whose turn
// scores the most; among equals, the one leaving the lowest board (tallest
// column, then fewest numbers), then the leftmost. Never a full column.
class GreedyBot final : public Bot {
 public:
  int ChooseColumn(const BoardCopy& board, int current, BotRandom& random) override;
};

// "greedy" or "random"; null for another name.
std::unique_ptr<Bot> MakeBot(const std::string& name);

}  // namespace App
