#pragma once
// The one-more-chance offer, opened once a run at its first death with the game
// clock stopped: accept by watching a rewarded video when one is ready, else by
// paying rubies; decline with the close button (shown once half the countdown
// has gone) or by letting the countdown run out.
#include <memory>

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/core/scene_fields.h"
#include "game/framework/controller.h"
#include "game/framework/scene_animation.h"

namespace Engine {
class Button;
class GameObject;
class Image;
class Label;
}  // namespace Engine

namespace Sdk {
struct AdReward;
}

namespace Scenes::Popups {

class OMC : public Engine::ComponentOf<OMC, Vesk::Controller> {
 public:
  struct Data : Vesk::Data {
    int Score = 0;                // not shown here
    bool BreakBestScore = false;  // not shown here
    Vesk::Action OnWatchAd;       // accept
    Vesk::Action OnSkip;          // decline
  };

  // Scene data.
  Engine::Ref<Engine::Button> WatchBtn;
  Engine::Ref<Engine::Button> CloseBtn;
  Engine::Ref<Engine::Image> CounteProgress;
  Engine::Ref<Engine::GameObject> Cost;
  Engine::Ref<Engine::Label> CostText;

  // The close button shows once less than this share of the countdown is left.
  static constexpr float kCloseShownBelow = 0.5f;

  // The countdown bar is full from the first frame drawn.
  void OnActived(Vesk::DataPtr data) override;
  void OnShown(Vesk::DataPtr data) override;
  void OnHidden() override;
  void Update() override;
  // Declines, as the close button does, once that is shown.
  void OnBack() override;
  static constexpr auto SceneFields = Engine::Fields(Controller::SceneFields, &OMC::WatchBtn, &OMC::CloseBtn,
                                                     &OMC::CounteProgress, &OMC::Cost, &OMC::CostText);

  float Timer() const { return _timer; }
  bool IsWatching() const { return _watching; }

 private:
  void onWatchClicked();
  void onSkipClicked();
  void onRewarded(const Sdk::AdReward& reward);
  void OnRewardAdClosed();
  void onRewardedLoaded();
  void updateUI();
  // The price or the video mark, and NO THANKS only when there is nothing else.
  void showWhatItAnswers();
  // Calls the record's answer once: later presses, the countdown and the ad's
  // events are ignored until the next opening.
  void answer(const Vesk::Action& callback);

  std::shared_ptr<Data> _data;
  float _timer = 0;
  bool _isReward = false;
  // The video asked for is on screen: on a phone it covers the game, which is
  // suspended meanwhile, so the countdown waits for it to close.
  bool _watching = false;
  bool _answered = true;
  Engine::SubscriptionId _rewardedSub = 0, _closedSub = 0, _loadedSub = 0;
};

}  // namespace Scenes::Popups
