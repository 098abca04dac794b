#include "game/gameplay/game_controller.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "game/framework/audio_player.h"
#include "game/framework/scene_manager.h"
#include "game/gameplay/board_sounds.h"
#include "game/gameplay/dead_zone.h"
#include "game/gameplay/grid.h"
#include "game/gameplay/input_controller.h"
#include "game/gameplay/number.h"
#include "game/gameplay/ruby.h"
#include "game/gameplay/score.h"
#include "game/gameplay/screenshot.h"
#include "game/gameplay/shoot_panel.h"
#include "game/replay/run_start.h"
#include "game/screens/popups/congratulation.h"
#include "game/screens/popups/continue.h"
#include "game/screens/popups/game_over.h"
#include "game/screens/popups/omc.h"
#include "game/services/c.h"
#include "game/services/g.h"
#include "game/services/profile_service.h"
#include "game/utils/xrandom.h"

namespace Gameplay {

using S = GameState::State;

namespace {
// The screens' manager the first scene made. A world without one (the board on
// its own) has no popups to show: the outcomes that would open one do nothing.
Vesk::SceneManager* Screens(const Engine::World& world) { return world.FindObjectOfType<Vesk::SceneManager>(); }
Vesk::AudioPlayer* Audio() { return Vesk::AudioPlayer::Instance(); }
}  // namespace

void PlayAgain() {
  Replay::StartNextRunAtOnce();
  if (Vesk::SceneManager* manager = Vesk::SceneManager::Instance()) manager->Scene(C::Scenes::Gameplay);
}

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
  // Asked for before the run starts, so that its start knows how it began.
  const bool atOnce = Replay::TakeStartAtOnce();
  resetGame();
  if (hasSavedRun()) {
    restoreSavedRun();
    if (StartBtn) StartBtn->gameObject()->SetActive(false);
  } else if (atOnce) {
    if (StartBtn) StartBtn->gameObject()->SetActive(false);
    return;
  } else if (StartBtn) {
    StartBtn->OnClick.Add([this] { onStartClick(); });
    StartBtn->gameObject()->SetActive(true);
  }
  Pause();
}

void GameController::resetGame() {
  Replay::RunStarting();
  playBackgroundMusic();
  resetTimeScale();
  _hasOMC = false;
  _maxNumber = 0;
  _congratulating = false;
  ++_runNumber;
  // The game-over popup may still be sliding out with the picture: it goes
  // with its last holder, that popup once closed.
  _currentScreenshot.reset();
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
  // Of the draws 1 to 99, the numbers 2, 4, 8 and 16 get 20 each, 32 gets 10 and 64 the last 9; r
  // = 85 gives 32.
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
  // Integer division picks the middle, index 2 of 5 columns, so the strip returns there after each
  // accepted shot.
  if (ShootPanel) ShootPanel->UpdateIndex(Column / 2, _currentNumber);
}

void GameController::onTouchBegan(Engine::Vector3) {
  // A touch that begins over the UI or outside PLAYING starts no drag, so its moves and its end
  // are ignored as well.
  if (_gameState.Current() == S::PLAYING && !(InputController && InputController->IsOnUI())) _isDrag = true;
}

void GameController::onTouchMoved(Engine::Vector3 position) {
  if (!_isDrag) return;
  int column = Grid->GetColumnByPosition(position);
  // A column of -1 leaves the strip showing the last column aimed at.
  if (column != -1 && ShootPanel) ShootPanel->UpdateIndex(column, _currentNumber);
}

void GameController::onTouchEnded(Engine::Vector3 position) {
  if (!_isDrag) return;
  // BLOCKED keeps a new drag from starting until the turn ends or the grid refuses the shot.
  _gameState.ReplaceState(S::BLOCKED);
  shoot(Grid->GetColumnByPosition(position));
  _isDrag = false;
}

void GameController::shoot(int index) {
  // A refused shot costs nothing: the number stays current, no turn is opened and the player can
  // aim again.
  if (!Grid->Shoot(index, _currentNumber)) {
    _gameState.ReplaceState(S::PLAYING);
    return;
  }
  _turnInProgress = true;
  playShootSound();
  // Drawn after Shoot has used the current number; drawn earlier, the shot would launch a number
  // the player had not been shown.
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

void GameController::rollRubyChance() {
  // The board may report the end of one turn twice in a row; one turn, one draw.
  if (!_turnInProgress) return;
  _turnInProgress = false;
  // Counts the finished turn even when calcSpawnRuby then places nothing.
  ++_rubyChanceRolls;
  calcSpawnRuby();
}

void GameController::onGridUpdateNextNumber(Number* number) {
  int value = number->Value();
  // The mask keeps the low 11 bits, so only multiples of 2048 pass: 1024 leaves 1024 and fails,
  // 2048 leaves 0. _maxNumber holds the highest milestone, not the highest number: a second 2048
  // does nothing, while 4096 counts again. A value of 0 passes the mask but is never above
  // _maxNumber.
  if ((value & 0x7FF) == 0 && value > _maxNumber) {
    _maxNumber = value;
    onMilestone(kCongratulationDelay);
  }
}

void GameController::Pause() {
  if (_gameState.Current() == S::GAMEOVER) return;
  // Pushed rather than replaced, so that Resume uncovers what was there, such as BLOCKED when a
  // turn is still running.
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

void GameController::Save() {
  if (Vesk::ProfileService* profile = G::ProfileService()) profile->SaveGrid(*Grid, Score ? Score->Current() : 0);
}

// HasStarted keeps an early pause from saving a grid that has not been through Init; coming back
// does nothing here.
void GameController::OnApplicationPause(bool paused) {
  // A dead run is not saved: its save was dropped at the death.
  if (paused && HasStarted() && _gameState.Current() != S::GAMEOVER) Save();
}

void GameController::onStartClick() {
  if (StartBtn) StartBtn->gameObject()->SetActive(false);
  Resume();
}

// ------------------------------------------------------------ the hooks

bool GameController::hasSavedRun() const {
  const Vesk::ProfileService* profile = G::ProfileService();
  return profile && profile->HasSaved();
}

// Call only after hasSavedRun has returned true, as the profile is used here without a test.
void GameController::restoreSavedRun() {
  Vesk::ProfileService* profile = G::ProfileService();
  Grid->Load();
  // The score must be read from this data before ClearSavedGame drops the save.
  const Vesk::Profile::SaveData* saved = profile->SavedData();
  if (Score) Score->UpdateScore(saved ? saved->Score : 0);
  // Offered this once, unless the run is saved again.
  profile->ClearSavedGame();
  StartCoroutine(showContinue(kContinueDelay));
}

void GameController::playBackgroundMusic() {
  if (Vesk::AudioPlayer* audio = Audio()) audio->PlayBackgroundMusic(C::AudioKeys::Background);
}

void GameController::OnDestroy() { destroyScreenshot(); }

void GameController::destroyScreenshot() {
  if (!_currentScreenshot) return;
  // Also for the popup that still holds it.
  _currentScreenshot->Destroy();
  _currentScreenshot.reset();
}

void GameController::destroyRuby() {
  if (Ruby* ruby = _currentRuby.Get()) world().Destroy(ruby->gameObject());
  // Cleared at once, so PlaceRuby sees a free board whenever the node itself goes.
  _currentRuby = nullptr;
  _rubySlot = {-1, -1};
}

void GameController::onMilestone(float delay) { StartCoroutine(showCongratulation(delay)); }

// ---------------------------------------------------------- end of a run

void GameController::onDead(Cell* /*number*/) {
  // A repeated report of the same death stops here, so only one end-of-run popup is started.
  if (_gameState.Current() == S::GAMEOVER) return;
  _gameState.ReplaceState(S::GAMEOVER);
  Grid->SetEnable(false);
  if (InputController) InputController->SetEnable(false);
  onGameOver();
}

// Runs at a death and again when the offer is skipped. The first call sets _hasOMC and makes the
// offer; any later call in the same run goes to game over. Dying and skipping ends there, and so
// does dying, watching and dying again.
void GameController::onGameOver() {
  // The picture of the first death stays, through the offer, to the end.
  if (!_currentScreenshot) _currentScreenshot = Screenshot::Capture(world());
  if (Vesk::ProfileService* profile = G::ProfileService()) profile->ClearSavedGame();
  if (_hasOMC) {
    StartCoroutine(showGameOver(kGameOverDelay));
    return;
  }
  _hasOMC = true;
  StartCoroutine(showOMC(kOMCDelay));
}

Engine::Routine GameController::showOMC(float delay) {
  co_await Engine::WaitForSecondsRealtime{delay};
  Vesk::SceneManager* screens = Screens(world());
  if (!screens) co_return;
  // Time stops only once a manager is known to exist; without a popup, no answer would come to
  // start it again.
  world().Time().SetTimeScale(0);
  auto data = std::make_shared<Scenes::Popups::OMC::Data>();
  data->Score = Score ? Score->Current() : 0;
  data->BreakBestScore = Score && Score->HasBreakBestScore();
  Engine::Ref<GameController> self(this);
  Engine::Ref<Vesk::SceneManager> manager(screens);
  // Both answers restart time first and act in the callback given to Close. Watching goes to
  // doOMC; skipping goes back to onGameOver, which now finds _hasOMC set.
  data->OnWatchAd = [self, manager] {
    GameController* run = self.Get();
    if (!run) return;
    run->world().Time().SetTimeScale(1);
    if (Vesk::SceneManager* m = manager.Get())
      m->Close(true, [self] {
        if (GameController* c = self.Get()) c->doOMC();
      });
  };
  data->OnSkip = [self, manager] {
    GameController* run = self.Get();
    if (!run) return;
    run->world().Time().SetTimeScale(1);
    if (Vesk::SceneManager* m = manager.Get())
      m->Close(true, [self] {
        if (GameController* c = self.Get()) c->onGameOver();
      });
  };
  screens->Popup(C::Scenes::OMC, true, data);
}

void GameController::doOMC() {
  Engine::Ref<GameController> self(this);
  // The run stays at GAMEOVER until the grid calls back, so touches and dead zone contacts have no
  // effect in the meantime.
  Grid->DoOMC([self] {
    GameController* run = self.Get();
    if (!run) return;
    run->_gameState.ReplaceState(S::PLAYING);
    run->Grid->SetEnable(true);
    if (run->InputController) run->InputController->SetEnable(true);
  });
}

Engine::Routine GameController::showGameOver(float delay) {
  co_await Engine::WaitForSecondsRealtime{delay};
  Vesk::SceneManager* screens = Screens(world());
  if (!screens) co_return;
  world().Time().SetTimeScale(0);
  auto data = std::make_shared<Scenes::Popups::GameOver::Data>();
  data->Score = Score ? Score->Current() : 0;
  data->Screenshot = _currentScreenshot;
  Engine::Ref<GameController> self(this);
  Engine::Ref<Vesk::SceneManager> manager(screens);
  data->OnReplay = [self, manager] {
    GameController* run = self.Get();
    if (!run) return;
    run->world().Time().SetTimeScale(1);
    // Once the popup has slid out, a fresh screen rather than the board
    // cleared under it: every run then starts alike, and replays on its own.
    if (Vesk::SceneManager* m = manager.Get()) m->Close(true, PlayAgain);
  };
  screens->Popup(C::Scenes::GameOver, true, data);
}

// ------------------------------------------------------- a run goes on

Engine::Routine GameController::showCongratulation(float delay) {
  // The milestone this congratulation is for: a chain may reach the next one
  // before this one opens.
  const int reached = _maxNumber;
  const uint64_t thisRun = _runNumber;
  co_await Engine::WaitForSecondsRealtime{delay};
  // Two milestones within the half second: the second waits until the first
  // has been answered. Opened twice, the popup's show would start over and
  // its continue would never answer. A run that ended within the half second
  // has its end-of-run popups first (both open, the congratulation's continue
  // would close the other one): the milestone waits until the offer is taken
  // and the run goes on, and goes with the run when it is over for good.
  // Over the pause popup it would take the pause's place (its continue would
  // close the pause and resume under it): it waits until the pause has closed.
  auto popupOpen = [this] {
    Vesk::SceneManager* screens = Screens(world());
    return screens && !screens->OpenPopups().empty();
  };
  while ((_congratulating || _gameState.Current() == S::GAMEOVER || popupOpen()) && _runNumber == thisRun)
    co_await Engine::WaitNextFrame{};
  if (_runNumber != thisRun) co_return;
  Vesk::SceneManager* screens = Screens(world());
  if (!screens) co_return;
  Pause();
  _congratulating = true;
  auto data = std::make_shared<Scenes::Popups::Congratulation::Data>();
  data->Number = reached;
  Engine::Ref<GameController> self(this);
  Engine::Ref<Vesk::SceneManager> manager(screens);
  data->OnContinue = [self, manager] {
    if (!self) return;
    if (Vesk::SceneManager* m = manager.Get())
      m->Close(true, [self] {
        GameController* run = self.Get();
        if (!run) return;
        run->_congratulating = false;
        const float speed = run->Grid->MoveDownSpeed();
        run->Grid->SetMoveDownSpeed(speed + speed * run->MoveDownSpeedIncrease);
        run->Resume();
      });
  };
  screens->Popup(C::Scenes::Congratulation, true, data);
}

Engine::Routine GameController::showContinue(float delay) {
  co_await Engine::WaitForSecondsRealtime{delay};
  Vesk::SceneManager* screens = Screens(world());
  if (!screens) co_return;
  auto data = std::make_shared<Scenes::Popups::Continue::Data>();
  Engine::Ref<GameController> self(this);
  Engine::Ref<Vesk::SceneManager> manager(screens);
  data->OnContinue = [self, manager] {
    if (!self) return;
    if (Vesk::SceneManager* m = manager.Get()) m->Close(true);
    self->Resume();
  };
  data->OnReplay = [manager] {
    if (Vesk::SceneManager* m = manager.Get()) m->Close(true, PlayAgain);
  };
  data->OnHome = [manager] {
    if (Vesk::SceneManager* m = manager.Get()) m->Scene(C::Scenes::Menu);
  };
  screens->Popup(C::Scenes::Continue, true, data);
}

// --------------------------------------------------------------- rubies

Ruby* GameController::CurrentRuby() const { return _currentRuby.Get(); }

// Follows the ruby's Ref, so the slot of a ruby destroyed elsewhere is not reported.
Engine::Vector2Int GameController::RubySlot() const { return _currentRuby ? _rubySlot : Engine::Vector2Int{-1, -1}; }

void GameController::calcSpawnRuby() {
  if (_currentRuby) return;
  // A chance of 0.025 is one in 40 on average, drawn only at turns that end with no ruby on the
  // board.
  if (!Utils::RandomHelper::Chance01(kRubyChance)) return;
  // The upper bound is excluded, so 5 columns give 0 to 4. If the chosen column is full, the lucky
  // draw is lost; no other column is tried.
  PlaceRuby(Utils::XRandom::Range(0, Column));
}

bool GameController::PlaceRuby(int column) {
  if (_currentRuby || !RubyTemplate || !Grid->NumberCellsRoot) return false;
  Engine::Vector2Int slot = Grid->GetEmptyIndex(column);
  if (slot.x == -1 || slot.y == -1) return false;
  Engine::GameObject* copy = world().Instantiate(RubyTemplate.Get(), Grid->NumberCellsRoot.Get(), false);
  Ruby* ruby = copy ? copy->GetComponent<Ruby>() : nullptr;
  if (!ruby) return false;
  // GetCellPosition takes the slot's y before its x; in the other order the ruby would be drawn
  // away from the slot recorded for it.
  Engine::Vector2 at = Grid->GetCellPosition(slot.y, slot.x);
  copy->transform().SetLocalPosition({at.x, at.y, 0});
  ruby->Fit(Grid->CellSize());
  _currentRuby = ruby;
  _rubySlot = slot;
  Engine::Ref<GameController> self(this);
  ruby->OnCollect.Add([self] {
    if (GameController* c = self.Get()) c->onRubyCollected();
  });
  return true;
}

void GameController::onRubyCollected() {
  if (Vesk::AudioPlayer* audio = Audio()) audio->PlaySound(C::AudioKeys::Coin);
  // Only forgets the ruby, without destroying its node, so that a later turn may place another.
  _currentRuby = nullptr;
  _rubySlot = {-1, -1};
  if (Score) Score->AddRuby(kRubiesPerRuby);
}

}  // namespace Gameplay
