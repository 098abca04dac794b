#pragma once
// The end of a run, opened a second after the run has finally ended, with the
// game clock stopped: the score, the best score, the rubies and the picture of
// the screen at the end; replay, watching the run again, home, the theme
// shop, the sound and vibration switches and sharing the picture (with the
// run's replay beside it where there is one). Every third game over, until the player
// has agreed to rate the game, it asks for a rating, a second after it is
// fully shown and only while it is still open: a prompt it is left before is
// asked at the next game over instead (never over a run).
#include <memory>

#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/scene_fields.h"
#include "game/framework/controller.h"
#include "game/framework/scene_animation.h"

namespace Engine {
class Button;
class GameObject;
class Image;
class Label;
}  // namespace Engine

namespace UI {
class SettingPanel;
}

namespace Gameplay {
class Screenshot;
}

namespace Scenes::Popups {

class GameOver : public Engine::ComponentOf<GameOver, Vesk::Controller> {
 public:
  struct Data : Vesk::Data {
    int Score = 0;
    // Owned by the run's controller, which destroys it when the next run starts.
    std::shared_ptr<Gameplay::Screenshot> Screenshot;
    Vesk::Action OnReplay;
  };

  // Scene data.
  Engine::Ref<Engine::Button> ReplayBtn;
  Engine::Ref<Engine::Button> WatchBtn;
  Engine::Ref<Engine::Button> HomeBtn;
  Engine::Ref<Engine::Button> ShareBtn;
  Engine::Ref<Engine::Button> ShopBtn;
  Engine::Ref<Engine::Button> SettingBtn;
  // The settings panel inside this popup, the same as the menu's.
  Engine::Ref<UI::SettingPanel> SettingPanel;
  Engine::Ref<Engine::Label> ScoreText;
  Engine::Ref<Engine::Label> BestScoreText;
  Engine::Ref<Engine::Label> RubyText;
  // The day's best, after a daily challenge.
  Engine::Ref<Engine::Label> DailyBestText;
  Engine::Ref<Engine::Image> ScreenshotImage;

  // The name the picture's sprite is registered under in the world's drawing.
  static constexpr const char* kScreenshotSprite = "gameover/screenshot";
  static constexpr float kRatingDelay = 1;  // seconds of real time after fully shown
  static constexpr float kScreenshotPixelsPerUnit = 100;

  void OnActived(Vesk::DataPtr data) override;
  void OnShown(Vesk::DataPtr data) override;
  void OnHidden() override;
  // Lets go of the run's record and its picture, which the popup showed to its last frame.
  void OnDeactived() override;
  static constexpr auto SceneFields = Engine::Fields(
      Controller::SceneFields, &GameOver::ReplayBtn, &GameOver::WatchBtn, &GameOver::HomeBtn, &GameOver::ShareBtn,
      &GameOver::ShopBtn, &GameOver::SettingBtn, &GameOver::SettingPanel, &GameOver::ScoreText,
      &GameOver::BestScoreText, &GameOver::RubyText, &GameOver::ScreenshotImage, &GameOver::DailyBestText);

  // How many times this popup has asked for a rating.
  int RatingPrompts() const { return _ratingPrompts; }
  // A prompt was due when the popup was left: the next opening asks.
  bool IsRatingOwed() const { return _ratingOwed; }
  bool IsSettingShown() const;

 private:
  void onReplayClicked();
  void onWatchClicked();
  void onHomeClicked();
  void onShareClicked();
  void onShopClicked();
  void onSettingClick();
  Engine::Routine showRating(float delay);
  void showScreenshot();

  std::shared_ptr<Data> _data;
  int _ratingPrompts = 0;
  bool _ratingWaiting = false;
  bool _ratingOwed = false;
  // Replay or home has been pressed: later presses of either are ignored until
  // the next opening, so a double tap starts one run, not two.
  bool _left = true;
};

}  // namespace Scenes::Popups
