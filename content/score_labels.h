#pragma once
// The score's two labels at the top of the screen, each under its caption: the
// run's points at the left, the stored best score at the right; and the
// player's rubies beside the score.
namespace Engine {
class GameObject;
class World;
}  // namespace Engine
namespace Gameplay {
class Score;
class RubyBalance;
}  // namespace Gameplay

namespace Content {

inline constexpr const char* ScoreCaption = "SCORE";
inline constexpr const char* BestCaption = "BEST";

// Fills in score's labels, made under canvas.
void BuildScoreLabels(Engine::World& world, Engine::GameObject* canvas, Gameplay::Score& score);
// The ruby count with its gem, made under canvas (BuildScoreLabels makes one).
Gameplay::RubyBalance* BuildRubyBalance(Engine::World& world, Engine::GameObject* canvas);

}  // namespace Content
