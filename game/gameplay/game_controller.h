#pragma once
// Runs one game on the gameplay screen: the state stack, the next number,
// aiming and shooting, and pause and resume. Outcomes (game over, one more
// chance, milestones, saving) attach at the hook points below.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "game/gameplay/game_state.h"

namespace Engine {
class Button;
class GameObject;
}  // namespace Engine

namespace Gameplay {

class Grid;
class Score;
class InputController;
class DeadZone;
class ShootPanel;
class Number;
class Cell;

class GameController : public Engine::ComponentOf<GameController> {
 public:
  Engine::Ref<Gameplay::Grid> Grid;
  Engine::Ref<Gameplay::Score> Score;
  Engine::Ref<Gameplay::InputController> InputController;
  Engine::Ref<Gameplay::DeadZone> DeadZone;
  Engine::Ref<Gameplay::ShootPanel> ShootPanel;
  Engine::Ref<Engine::GameObject> RubyTemplate;
  Engine::Ref<Engine::Button> StartBtn;
  int Column = 5;
  float GridMoveDownSpeed = 0.1f;
  float ShootPushForce = 0.1f;
  float MergePushForce = 0.05f;
  float MoveDownSpeedIncrease = 0.01f;
  static constexpr auto SceneFields = Engine::Fields(
      &GameController::Grid, &GameController::Score, &GameController::InputController, &GameController::DeadZone,
      &GameController::ShootPanel, &GameController::RubyTemplate, &GameController::StartBtn, &GameController::Column,
      &GameController::GridMoveDownSpeed, &GameController::ShootPushForce, &GameController::MergePushForce,
      &GameController::MoveDownSpeedIncrease);

  GameState& State() { return _gameState; }
  const GameState& State() const { return _gameState; }
  int CurrentNumber() const { return _currentNumber; }
  int MaxNumber() const { return _maxNumber; }
  bool IsDragging() const { return _isDrag; }
  // How many resolved shots have reached the ruby-chance hook in this
  // controller's life.
  int RubyChanceRolls() const { return _rubyChanceRolls; }
  // Makes `value` the number to shoot next, shown at the middle column.
  void SetCurrentNumber(int value);

  void Start() override;
  void Pause();
  void Resume();
  void Replay() { resetGame(); }
  void Save();

  void onTouchBegan(Engine::Vector3 position);
  void onTouchMoved(Engine::Vector3 position);
  void onTouchEnded(Engine::Vector3 position);
  void onAllNumberDone();
  void onGridUpdateNextNumber(Number* number);

 private:
  void resetGame();
  void calcNextNumber();
  static int getNextNumber();

 public:
  // The number a draw r of 1 to 99 gives.
  static int NumberForDraw(int r);

 private:
  void shoot(int index);
  void onStartClick();

  // Hook points for the run's outcomes.
  bool hasSavedRun() const { return false; }
  void restoreSavedRun() {}
  void playBackgroundMusic() {}
  void resetTimeScale();
  void destroyScreenshot() {}
  void destroyRuby() {}
  void playShootSound();
  void rollRubyChance() { ++_rubyChanceRolls; }
  void onMilestone(float /*delay*/) {}
  void onDead(Cell* /*cell*/) {}

  int _currentNumber = 2;
  GameState _gameState;
  bool _hasOMC = false;
  int _maxNumber = 0;
  bool _isDrag = false;
  int _rubyChanceRolls = 0;
};

}  // namespace Gameplay
