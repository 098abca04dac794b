#include "game/gameplay/game_controller.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "game/gameplay/board_sounds.h"
#include "game/gameplay/dead_zone.h"
#include "game/gameplay/grid.h"
#include "game/gameplay/input_controller.h"
#include "game/gameplay/number.h"
#include "game/gameplay/score.h"
#include "game/gameplay/shoot_panel.h"
#include "game/utils/xrandom.h"

namespace Gameplay {

using S = GameState::State;

void GameController::Start() {
  Grid->Init(Column, GridMoveDownSpeed);
  Grid->OnNumberDone.Add([this] { onAllNumberDone(); });
  Grid->OnNextNumber.Add([this](Number* n) { onGridUpdateNextNumber(n); });
  if (ShootPanel) ShootPanel->Init(Column);
  if (DeadZone) DeadZone->OnDead.Add([this](Cell* c) { onDead(c); });
  if (InputController) {
    InputController->OnTouchBegan.Add([this](Engine::Vector3 p) { onTouchBegan(p); });
    InputController->OnTouchEnded.Add([this](Engine::Vector3 p) { onTouchEnded(p); });
    InputController->OnTouchMoved.Add([this](Engine::Vector3 p) { onTouchMoved(p); });
  }
  resetGame();
  if (hasSavedRun()) {
    restoreSavedRun();
    if (StartBtn) StartBtn->gameObject()->SetActive(false);
  } else if (StartBtn) {
    StartBtn->OnClick.Add([this] { onStartClick(); });
    StartBtn->gameObject()->SetActive(true);
  }
  Pause();
}

void GameController::resetGame() {
  playBackgroundMusic();
  resetTimeScale();
  _hasOMC = false;
  _maxNumber = 0;
  destroyScreenshot();
  Grid->DoReset();
  if (Score) Score->DoReset();
  if (InputController) InputController->SetEnable(true);
  calcNextNumber();
  _gameState.Init(S::PLAYING);
  destroyRuby();
}

void GameController::resetTimeScale() { world().Time().SetTimeScale(1); }

int GameController::getNextNumber() { return NumberForDraw(Utils::XRandom::Range(1, 100)); }

int GameController::NumberForDraw(int r) {
  if (r <= 20) return 2;
  if (r <= 40) return 4;
  if (r <= 60) return 8;
  if (r <= 80) return 16;
  if (r <= 90) return 32;
  return 64;
}

void GameController::calcNextNumber() { SetCurrentNumber(getNextNumber()); }

void GameController::SetCurrentNumber(int value) {
  _currentNumber = value;
  if (ShootPanel) ShootPanel->UpdateIndex(Column / 2, _currentNumber);
}

void GameController::onTouchBegan(Engine::Vector3) {
  if (_gameState.Current() == S::PLAYING && !(InputController && InputController->IsOnUI())) _isDrag = true;
}

void GameController::onTouchMoved(Engine::Vector3 position) {
  if (!_isDrag) return;
  int column = Grid->GetColumnByPosition(position);
  if (column != -1 && ShootPanel) ShootPanel->UpdateIndex(column, _currentNumber);
}

void GameController::onTouchEnded(Engine::Vector3 position) {
  if (!_isDrag) return;
  _gameState.ReplaceState(S::BLOCKED);
  shoot(Grid->GetColumnByPosition(position));
  _isDrag = false;
}

void GameController::shoot(int index) {
  if (!Grid->Shoot(index, _currentNumber)) {
    _gameState.ReplaceState(S::PLAYING);
    return;
  }
  playShootSound();
  calcNextNumber();
}

// The sound of a combo of none: the merges of this shot climb from here.
void GameController::playShootSound() { PlayBoardSound(ComboSoundId(0)); }

void GameController::onAllNumberDone() {
  // A turn that ends under a pause must leave the run resumable: the pause
  // stays on top and the turn's end is recorded beneath it.
  if (_gameState.Current() == S::PAUSE)
    _gameState.ReplaceUnderPauses(S::BLOCKED, S::PLAYING);
  else
    _gameState.ReplaceState(S::PLAYING);
  rollRubyChance();
}

void GameController::onGridUpdateNextNumber(Number* number) {
  int value = number->Value();
  if ((value & 0x7FF) == 0 && value > _maxNumber) {
    _maxNumber = value;
    onMilestone(0.5f);
  }
}

void GameController::Pause() {
  if (_gameState.Current() == S::GAMEOVER) return;
  _gameState.PushState(S::PAUSE);
  Grid->SetEnable(false);
  if (InputController) InputController->SetEnable(false);
}

void GameController::Resume() {
  if (_gameState.Current() != S::PAUSE) return;
  _gameState.PopState();
  Grid->SetEnable(true);
  if (InputController) InputController->SetEnable(true);
}

void GameController::Save() {}

void GameController::onStartClick() {
  if (StartBtn) StartBtn->gameObject()->SetActive(false);
  Resume();
}

}  // namespace Gameplay
