#pragma once
// Runs one game on the gameplay screen: the state stack, the next number,
// aiming and shooting, pause and resume, and how a run ends or goes on: the
// one-more-chance offer, game over with the screen's picture, milestones that
// speed the board up, the offer to continue a saved run, rubies on the board
// and saving the run when the application goes to the background.
#include <memory>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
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
class Ruby;
class Screenshot;

// Another run, at once: a fresh gameplay screen whose run starts without its
// start button (every run starts on a screen of its own).
void PlayAgain();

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
  // How many finished turns have rolled the ruby chance in this controller's life.
  int RubyChanceRolls() const { return _rubyChanceRolls; }
  // The ruby on the board, or null.
  Gameplay::Ruby* CurrentRuby() const;
  // The slot the ruby was placed in; (-1, -1) when there is none.
  Engine::Vector2Int RubySlot() const;
  // The picture taken when the run ended, or null.
  const std::shared_ptr<Gameplay::Screenshot>& CurrentScreenshot() const { return _currentScreenshot; }
  bool HasOMC() const { return _hasOMC; }
  // Places the ruby as a lucky draw would, in the first empty slot of the
  // column; false when one is on the board already or the column is full.
  bool PlaceRuby(int column);
  // Makes `value` the number to shoot next, shown at the middle column.
  void SetCurrentNumber(int value);

  void Start() override;
  void Pause();
  void Resume();
  void Replay() { resetGame(); }
  void Save();

  // The application goes to the background (true) or comes back.
  void OnApplicationPause(bool paused) override;
  // The picture goes with the screen, also from the popup that still holds it.
  void OnDestroy() override;

  // The outcomes' fixed values.
  static constexpr float kOMCDelay = 1;       // seconds of real time
  static constexpr float kGameOverDelay = 1;  // seconds of real time
  static constexpr float kCongratulationDelay = 0.5f;
  static constexpr float kContinueDelay = 0;    // the next frame
  static constexpr float kRubyChance = 0.025f;  // after each finished turn
  static constexpr int kRubiesPerRuby = 1;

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
  // What the input controller, the grid and the dead zone tell (subscribed in Start).
  void onTouchBegan(Engine::Vector3 position);
  void onTouchMoved(Engine::Vector3 position);
  void onTouchEnded(Engine::Vector3 position);
  void onAllNumberDone();
  void onGridUpdateNextNumber(Number* number);
  void onDead(Cell* number);

  // Hook points for the run's outcomes.
  bool hasSavedRun() const;
  void restoreSavedRun();
  void playBackgroundMusic();
  void resetTimeScale();
  void destroyScreenshot();
  void destroyRuby();
  void playShootSound();
  void rollRubyChance();
  void onMilestone(float delay);

  void onGameOver();
  void doOMC();
  Engine::Routine showOMC(float delay);
  Engine::Routine showGameOver(float delay);
  Engine::Routine showCongratulation(float delay);
  Engine::Routine showContinue(float delay);
  void calcSpawnRuby();
  void onRubyCollected();

  int _currentNumber = 2;
  GameState _gameState;
  bool _hasOMC = false;
  Engine::Ref<Gameplay::Ruby> _currentRuby;
  int _maxNumber = 0;
  bool _isDrag = false;
  std::shared_ptr<Gameplay::Screenshot> _currentScreenshot;
  Engine::Vector2Int _rubySlot{-1, -1};
  // A shot was accepted and its turn has not ended yet: the board may say a
  // turn is done more than once, and the ruby chance is rolled once a turn.
  bool _turnInProgress = false;
  int _rubyChanceRolls = 0;
  // A congratulation is open or closing; the next milestone's waits for it.
  bool _congratulating = false;
  // Counts the runs this controller has started: what waits for a run (a
  // milestone made just before a death) is dropped when another starts.
  uint64_t _runNumber = 0;
};

}  // namespace Gameplay
