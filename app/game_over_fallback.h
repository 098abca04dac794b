#pragma once
// The end of a run until the game has its end-of-run popups: a number at rest
// in the dead zone stops the run (state GAMEOVER, board and input off, game
// clock stopped) and shows "Game over" with the score for two seconds of real
// time; then a new run starts, as if the one more chance had been declined and
// the player had asked to play again.
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace Engine {
class World;
class GameObject;
class Label;
}  // namespace Engine
namespace Gameplay {
class Cell;
class GameController;
}  // namespace Gameplay

namespace App {

class GameOverFallback : public Engine::ComponentOf<GameOverFallback> {
 public:
  static constexpr double kShowSeconds = 2;
  static constexpr const char* kTitle = "Game over";

  Engine::Ref<Gameplay::GameController> Controller;
  // Shown while the run is over.
  Engine::Ref<Engine::GameObject> Banner;
  Engine::Ref<Engine::Label> ScoreLabel;
  static constexpr auto SceneFields =
      Engine::Fields(&GameOverFallback::Controller, &GameOverFallback::Banner, &GameOverFallback::ScoreLabel);

  void Start() override;
  void Update() override;
  bool Showing() const { return _showing; }

 private:
  void onDead(Gameplay::Cell* cell);

  bool _showing = false;
  double _until = 0;
};

// Builds the banner and adds the fallback to every gameplay scene the world
// loads from now on.
void InstallGameOverFallback(Engine::World& world);

}  // namespace App
