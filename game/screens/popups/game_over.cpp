#include "game/screens/popups/game_over.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/files/paths.h"
#include "engine/render/graphics.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "game/framework/audio_player.h"
#include "game/framework/scene_manager.h"
#include "game/gameplay/screenshot.h"
#include "game/replay/daily_bests.h"
#include "game/replay/run_start.h"
#include "game/screens/popups/popup_buttons.h"
#include "game/screens/popups/rating.h"
#include "game/screens/popups/watch_request.h"
#include "game/services/c.h"
#include "game/services/g.h"
#include "game/services/profile_service.h"
#include "game/services/sharing.h"
#include "game/ui/setting_panel.h"
#include "stand_ins/share/share_sheet.h"

namespace Scenes::Popups {
namespace {
void SetText(const Engine::Ref<Engine::Label>& label, int value) {
  if (Engine::Label* l = label.Get()) l->Text = std::to_string(value);
}
}  // namespace

void GameOver::OnActived(Vesk::DataPtr data) {
  _data = Vesk::As<Data>(data);
  _left = false;
  const Vesk::ProfileService* profile = G::ProfileService();
  SetText(ScoreText, _data ? _data->Score : 0);
  SetText(BestScoreText, profile ? profile->BestScore() : 0);
  SetText(RubyText, profile ? profile->Ruby() : 0);
  showScreenshot();
  if (Engine::Label* daily = DailyBestText.Get()) {
    const bool challenge = Replay::PlayingDaily();
    daily->gameObject()->SetActive(challenge);
    if (challenge) {
      const int64_t best =
          Replay::RecordDailyScore(Engine::Paths::PersistentDataPath(), Replay::Today(), _data ? _data->Score : 0);
      daily->Text = "DAILY BEST " + std::to_string(best);
    }
  }
  if (Vesk::AudioPlayer* audio = Vesk::AudioPlayer::Instance()) audio->PlaySound(C::AudioKeys::Gameover);
  G::Vibrate();
  if (UI::SettingPanel* panel = SettingPanel.Get()) panel->Init();
}

// Turns the run's screenshot into a sprite registered by name and points the image at that name.
// Without a texture the name is cleared, so a picture from an earlier opening does not stay in the
// frame.
void GameOver::showScreenshot() {
  Engine::Image* image = ScreenshotImage.Get();
  if (!image) return;
  const Gameplay::Screenshot* shot = _data ? _data->Screenshot.get() : nullptr;
  Engine::Graphics* graphics = Engine::Graphics::Of(world());
  if (!shot || !graphics || shot->Texture() == Engine::kNoTexture) {
    // Nothing is drawn in this world, or there is no picture: an empty frame.
    image->Sprite.clear();
    return;
  }
  Engine::Sprite sprite;
  sprite.Texture = shot->Texture();
  // The rectangle covers the whole picture in pixels. At 100 pixels per unit, a 1080 by 1920
  // screenshot makes a sprite of 10.8 by 19.2 units, centred on its pivot.
  sprite.Rect = {0, 0, static_cast<float>(shot->Width()), static_cast<float>(shot->Height())};
  sprite.Pivot = {0.5f, 0.5f};
  sprite.PixelsPerUnit = kScreenshotPixelsPerUnit;
  graphics->Sprites().Register(kScreenshotSprite, sprite);
  image->Sprite = kScreenshotSprite;
}

void GameOver::OnShown(Vesk::DataPtr /*data*/) {
  Connect(ReplayBtn, [this] { onReplayClicked(); });
  Connect(WatchBtn, [this] { onWatchClicked(); });
  Connect(HomeBtn, [this] { onHomeClicked(); });
  Connect(ShareBtn, [this] { onShareClicked(); });
  Connect(ShopBtn, [this] { onShopClicked(); });
  Connect(SettingBtn, [this] { onSettingClick(); });
  // Counted only while the game is unrated; every third one asks, and so
  // does the one after a game over left before its prompt came.
  const bool due = Rating::CountGameOver();
  if (due || (_ratingOwed && !G::HasRated())) {
    _ratingOwed = false;
    _ratingWaiting = true;
    StartCoroutine(showRating(kRatingDelay));
  }
}

Engine::Routine GameOver::showRating(float delay) {
  co_await Engine::WaitForSecondsRealtime{delay};
  Vesk::SceneManager* manager = Vesk::SceneManager::Instance();
  if (!manager) co_return;
  auto isOpen = [manager] {
    const std::vector<std::string>& open = manager->OpenPopups();
    return std::find(open.begin(), open.end(), C::Scenes::GameOver) != open.end();
  };
  // The shop opened from here comes back to this popup first.
  while (isOpen() && manager->Current() != C::Scenes::GameOver) co_await Engine::WaitNextFrame{};
  _ratingWaiting = false;
  // Left already (replay, home): the prompt would open over the next run.
  if (!isOpen()) {
    _ratingOwed = true;
    co_return;
  }
  ++_ratingPrompts;
  // On top of this popup, which stays underneath until the prompt closes.
  manager->Popup(C::Scenes::Rating, true, std::make_shared<Rating::Data>());
}

void GameOver::onReplayClicked() {
  if (_left) return;
  _left = true;
  if (_data && _data->OnReplay) _data->OnReplay();
}

// The popup stays as it is: the front end plays the run elsewhere and the
// player comes back to what they left.
void GameOver::onWatchClicked() {
  if (!_left) WatchRequest::Ask();
}

void GameOver::onHomeClicked() {
  if (_left) return;
  _left = true;
  InterstitialStep();
  // The game clock stays stopped until a run starts again.
  if (Vesk::SceneManager* manager = Vesk::SceneManager::Instance()) manager->Scene(C::Scenes::Menu);
}

void GameOver::onShareClicked() {
  Sdk::ShareSheet* sheet = Vesk::Sharing::Sheet();
  const Engine::Bitmap* pixels = _data && _data->Screenshot ? _data->Screenshot->Pixels() : nullptr;
  if (!sheet || !pixels) return;
  // The run's replay goes with its picture wherever the game can make one.
  sheet->ShareImage(*pixels, C::FilePaths::SharedScreenshot, Vesk::Sharing::StorePageText(),
                    {Vesk::Sharing::kRunReplayFileName, Vesk::Sharing::RunReplay()});
}

// Leaves _left alone, so replay and home still work after the shop closes.
void GameOver::onShopClicked() {
  if (Vesk::SceneManager* manager = Vesk::SceneManager::Instance()) manager->Popup(C::Scenes::Theme, true, nullptr);
}

bool GameOver::IsSettingShown() const {
  const UI::SettingPanel* panel = SettingPanel.Get();
  return panel && panel->IsShow();
}

void GameOver::onSettingClick() {
  if (UI::SettingPanel* panel = SettingPanel.Get()) panel->Toggle();
}

void GameOver::OnHidden() {
  // Its wait ends with this popup (its routine stops as it is deactivated).
  if (_ratingWaiting) _ratingOwed = true;
  _ratingWaiting = false;
  StopAllCoroutines();
  for (auto* button : {&ReplayBtn, &WatchBtn, &HomeBtn, &ShareBtn, &ShopBtn, &SettingBtn}) Disconnect(*button);
  if (UI::SettingPanel* panel = SettingPanel.Get()) panel->OnHidden();
}

void GameOver::OnDeactived() {
  if (Engine::Image* image = ScreenshotImage.Get()) image->Sprite.clear();
  _data.reset();
}

}  // namespace Scenes::Popups
