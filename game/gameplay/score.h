#pragma once
// The run's points, shown with the stored best score. The moment the run goes
// past the best score it stores it (and reports it to the leaderboard, once
// that service is there) and, once per run, announces it.
#include <cstdint>
#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"

namespace Engine {
class Label;
}

namespace Gameplay {

class Score : public Engine::ComponentOf<Score> {
 public:
  Engine::Event<int> OnBreakBestScore;
  Engine::Ref<Engine::Label> ScoreText;
  Engine::Ref<Engine::Label> BestScoreText;
  static constexpr auto SceneFields = Engine::Fields(&Score::ScoreText, &Score::BestScoreText);

  int Current() const { return _current; }
  // The best score has been beaten in this run, or there was none to beat.
  bool HasBreakBestScore() const { return _hasBreakBestScore; }

  void Start() override { DoReset(); }
  void DoReset();
  // A restored run's points.
  void UpdateScore(int score);
  // Saturates at the largest score the save file can hold.
  void AddScore(int score);
  void AddRuby(int v);

 private:
  void updateUI();

  int _current = 0;
  bool _hasBreakBestScore = false;
  // Goes with every best this run reports, so the leaderboard can tell one run's
  // bests from the next run's.
  std::string _runTag;
};

}  // namespace Gameplay
