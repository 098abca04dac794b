// The end of a run as the game's own popups will show it: a stand-in for the
// run's outcomes opens "OMC" at the first death and "GameOver" at the next,
// with buttons named as the popups name them, and the bot answers them.
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "app/autoplay/board_copy.h"
#include "app/autoplay/bot_random.h"
#include "app/autoplay/pointer_taps.h"
#include "app/autoplay/run_end.h"
#include "app/game_app.h"
#include "content/screen_framework.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_rect.h"
#include "game/framework/controller.h"
#include "game/framework/scene_manager.h"
#include "game/gameplay/dead_zone.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/grid.h"
#include "game/gameplay/score.h"
#include "game/services/config_loader.h"
#include "support/temp_dir.h"

namespace {

using State = Gameplay::GameState::State;
using Phase = App::RunEnd::Phase;

// What a press of each named button does, set by the test.
std::map<std::string, std::function<void()>> gPresses;

// A popup whose buttons call gPresses, connected when shown as the game's are.
class StandInPopup : public Engine::ComponentOf<StandInPopup, Vesk::Controller> {
 public:
  void OnShown(Vesk::DataPtr) override {
    for (Engine::Button* b : world().FindObjectsOfType<Engine::Button>()) {
      if (!b->gameObject()->GetComponentInParent<StandInPopup>()) continue;
      b->OnClick.RemoveAll();
      std::string name = b->Name();
      b->OnClick.Add([name] { gPresses.at(name)(); });
    }
  }
};

Vesk::Controller* PopupTemplate(Engine::World& w, const std::string& name, const std::vector<std::string>& buttons) {
  Engine::GameObject* root = w.CreateTemplate(name);
  root->AddComponent<Engine::UIRect>()->Fill();
  auto* popup = root->AddComponent<StandInPopup>();
  float y = 300;
  for (const std::string& b : buttons) {
    Engine::GameObject* o = w.CreateObject(b, root);
    auto* rect = o->AddComponent<Engine::UIRect>();
    rect->SizeDelta = {400, 150};
    rect->AnchoredPosition = {0, y};
    o->AddComponent<Engine::Image>();
    o->AddComponent<Engine::Button>();
    y -= 300;
  }
  return popup;
}

class RunEndPopups : public ::testing::Test {
 protected:
  RunEndPopups() {
    Vesk::SceneManager::ResetForTests();
    App::GameOptions options;
    options.Seed = 4;
    options.DataDir = dir / "data";
    options.AssetDir = Vesk::DefaultAssetDir();
    std::string error;
    app = App::GameApp::Start(options, error);
    EXPECT_NE(app, nullptr) << error;
    app->RunFrames(1);
    gc = app->World().FindObjectOfType<Gameplay::GameController>();
    Engine::World& w = app->World();
    manager = Content::BuildSceneManager(
        w, {PopupTemplate(w, "OMC", {"WatchBtn", "CloseBtn"}), PopupTemplate(w, "GameOver", {"ReplayBtn", "HomeBtn"})});
    // The outcomes: the first death offers one more chance, the next ends the run.
    gc->DeadZone->OnDead.Add([this](Gameplay::Cell*) {
      gc->State().ReplaceState(State::GAMEOVER);
      gc->Grid->SetEnable(false);
      manager->Popup(offered ? "GameOver" : "OMC", false);
      offered = true;
    });
    gPresses = {
        {"WatchBtn",
         [this] {
           manager->Close(false, [this] {
             gc->Grid->DoOMC([this] {
               gc->State().ReplaceState(State::PLAYING);
               gc->Grid->SetEnable(true);
             });
           });
         }},
        {"CloseBtn", [this] { manager->Close(false, [this] { manager->Popup("GameOver", false); }); }},
        {"ReplayBtn",
         [this] {
           offered = false;
           gc->Replay();
           manager->Close(false);
         }},
        {"HomeBtn", [] { ADD_FAILURE() << "the bot went home"; }},
    };
    end = std::make_unique<App::RunEnd>(*app, *gc);
    App::Tap(*app, gc->StartBtn->gameObject()->GetComponent<Engine::UIRect>()->GetScreenRect().Center());
  }
  ~RunEndPopups() override {
    end.reset();
    app.reset();
    gPresses.clear();
    Vesk::SceneManager::ResetForTests();
  }

  // Shoots at random columns until the run leaves play; what the adapter then sees.
  Phase PlayUntilTheEnd() {
    for (int frames = 0; frames < 60 * 600; ++frames) {
      Phase phase = end->Look();
      if (phase != Phase::Playing) return phase;
      if (gc->State().Current() == State::PLAYING) {
        Engine::Vector2 p = App::ColumnScreenPoint(*app, *gc, random.Below(gc->Grid->Size().x));
        app->Headless()->Push(Engine::PlatformEvent::PointerDown(0, p));
        app->RunFrames(1);
        app->Headless()->Push(Engine::PlatformEvent::PointerUp(0, p));
      }
      app->RunFrames(1);
    }
    ADD_FAILURE() << "the run did not end";
    return Phase::Playing;
  }

  TestSupport::TempDir dir;
  std::unique_ptr<App::GameApp> app;
  Gameplay::GameController* gc = nullptr;
  Vesk::SceneManager* manager = nullptr;
  std::unique_ptr<App::RunEnd> end;
  App::BotRandom random{9};
  bool offered = false;
};

TEST_F(RunEndPopups, TakingTheOfferPlaysOnUntilTheGameOverThenReplays) {
  ASSERT_EQ(PlayUntilTheEnd(), Phase::Offer);
  EXPECT_EQ(end->Offers(), 1);
  EXPECT_TRUE(end->AnswerOffer(true));
  EXPECT_EQ(end->Look(), Phase::Playing);
  EXPECT_EQ(end->OffersTaken(), 1);
  EXPECT_EQ(gc->State().Current(), State::PLAYING);

  ASSERT_EQ(PlayUntilTheEnd(), Phase::Over) << "the second death goes straight to game over";
  EXPECT_EQ(end->Offers(), 1);
  EXPECT_GT(gc->Score->CurrentScore(), 0);
  EXPECT_TRUE(end->Replay());
  EXPECT_EQ(gc->State().Current(), State::PLAYING);
  EXPECT_EQ(gc->Score->CurrentScore(), 0);
  EXPECT_TRUE(manager->OpenPopups().empty());
  EXPECT_EQ(App::CopyBoard(*gc->Grid).Count(), 0);
  end->NextRun();
  EXPECT_EQ(end->Offers(), 0);
}

TEST_F(RunEndPopups, DecliningTheOfferEndsTheRun) {
  ASSERT_EQ(PlayUntilTheEnd(), Phase::Offer);
  EXPECT_TRUE(end->AnswerOffer(false));
  EXPECT_EQ(end->Look(), Phase::Over);
  EXPECT_EQ(end->Offers(), 1);
  EXPECT_EQ(end->OffersTaken(), 0);
  EXPECT_TRUE(end->Replay());
  EXPECT_EQ(end->Look(), Phase::Playing);
}

}  // namespace
