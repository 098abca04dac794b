#pragma once
// The run's score.
#include <cstdint>

#include "engine/core/component.h"
#include "game/services/g.h"
#include "game/services/profile_service.h"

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

  // What the run's outcomes ask of the score.
  int Current() const { return _score; }
  // A restored run's points.
  void UpdateScore(int score) { _score = score; }
  // The run has gone past the stored best score.
  bool HasBreakBestScore() const {
    const Vesk::ProfileService* profile = G::ProfileService();
    return profile && _score > profile->BestScore();
  }
  // Adds to the stored ruby balance.
  void AddRuby(int v) {
    if (Vesk::ProfileService* profile = G::ProfileService()) profile->AddRuby(v);
  }

 private:
  int _score = 0;
};

}  // namespace Gameplay
