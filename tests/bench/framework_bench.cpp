// The screen framework: reopening a popup that was made before (the common
// case: every popup is made once), and a whole zoom transition in and out,
// frame by frame, with its tweens on real time.
#include <benchmark/benchmark.h>

#include "content/screen_framework.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_rect.h"
#include "game/framework/controller.h"
#include "game/framework/scene_manager.h"
#include "game/framework/zoom_animation.h"

namespace {

using Engine::GameObject;
using Engine::World;

class BenchPopup : public Engine::ComponentOf<BenchPopup, Vesk::Controller> {};

// A popup as the game's are: a backdrop, a panel with a title and two buttons.
Vesk::Controller* PopupTemplate(World& w, const char* name) {
  GameObject* root = w.CreateTemplate(name);
  root->AddComponent<Engine::UIRect>()->Fill();
  auto* popup = root->AddComponent<BenchPopup>();
  GameObject* background = w.CreateObject("Background", root);
  background->AddComponent<Engine::UIRect>()->Fill();
  auto* backdrop = background->AddComponent<Engine::CanvasGroup>();
  backdrop->Alpha = 0.6f;
  background->AddComponent<Engine::Image>();
  GameObject* panelObject = w.CreateObject("Panel", root);
  panelObject->AddComponent<Engine::UIRect>()->SizeDelta = {800, 600};
  auto* panel = panelObject->AddComponent<Engine::CanvasGroup>();
  panelObject->AddComponent<Engine::Image>();
  w.CreateObject("Title", panelObject)->AddComponent<Engine::Label>()->Text = name;
  for (const char* button : {"OkBtn", "CancelBtn"}) {
    GameObject* b = w.CreateObject(button, panelObject);
    b->AddComponent<Engine::UIRect>();
    b->AddComponent<Engine::Image>();
    b->AddComponent<Engine::Button>();
  }
  auto* zoom = root->AddComponent<Vesk::ZoomAnimation>();
  zoom->Background = backdrop;
  zoom->Panel = panel;
  popup->SceneAnimation = zoom;
  return popup;
}

struct Setup {
  Setup() {
    Vesk::SceneManager::ResetForTests();
    world.RegisterScene("Boot", [this](World& w) {
      manager = Content::BuildSceneManager(w, {PopupTemplate(w, "Pause"), PopupTemplate(w, "GameOver")});
    });
    world.LoadScene("Boot");
    world.Frame(kFrame);
    manager->Popup("Pause", false);
    manager->Close(false);
  }
  ~Setup() { Vesk::SceneManager::ResetForTests(); }
  static constexpr double kFrame = 1.0 / 60.0;
  World world;
  Vesk::SceneManager* manager = nullptr;
};

void BM_PopupReopen(benchmark::State& state) {
  Setup s;
  for (auto _ : state) {
    s.manager->Popup("Pause", false);
    s.manager->Close(false);
  }
  benchmark::DoNotOptimize(s.manager->OpenPopups().size());
}
BENCHMARK(BM_PopupReopen);

// 32 frames: 16 of the show (0.25 s) and 16 of the hide, with the clock stopped.
void BM_ZoomInAndOut(benchmark::State& state) {
  Setup s;
  s.world.Time().SetTimeScale(0);
  for (auto _ : state) {
    s.manager->Popup("GameOver", true);
    for (int i = 0; i < 16; ++i) s.world.Frame(Setup::kFrame);
    s.manager->Close(true);
    for (int i = 0; i < 16; ++i) s.world.Frame(Setup::kFrame);
  }
  state.counters["per frame"] = benchmark::Counter(static_cast<double>(state.iterations()) * 32,
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ZoomInAndOut);

}  // namespace
