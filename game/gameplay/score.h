#pragma once
// The run's score.
#include "engine/core/component.h"

namespace Gameplay {

class Score : public Engine::ComponentOf<Score> {
 public:
  void AddScore(int gained) { _score += gained; }
  void DoReset() { _score = 0; }
  void SetScore(int score) { _score = score; }
  int CurrentScore() const { return _score; }

 private:
  int _score = 0;
};

}  // namespace Gameplay
