#pragma once
// The run's score.
#include <cstdint>

#include "engine/core/component.h"

namespace Gameplay {

class Score : public Engine::ComponentOf<Score> {
 public:
  // Saturates at the largest score the save file can hold.
  void AddScore(int gained) {
    int64_t sum = int64_t{_score} + gained;
    _score = sum > INT32_MAX ? INT32_MAX : sum < INT32_MIN ? INT32_MIN : static_cast<int>(sum);
  }
  void DoReset() { _score = 0; }
  void SetScore(int score) { _score = score; }
  int CurrentScore() const { return _score; }

 private:
  int _score = 0;
};

}  // namespace Gameplay
