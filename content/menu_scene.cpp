#include "content/menu_scene.h"

#include <optional>
#include <string>

#include "content/ui_parts.h"
#include "engine/core/world.h"
#include "engine/files/paths.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_rect.h"
#include "game/framework/scene_manager.h"
#include "game/replay/daily_bests.h"
#include "game/replay/run_start.h"
#include "game/screens/menu.h"
#include "game/services/c.h"
#include "game/ui/setting_panel.h"
#include "game/ui/zoon_scale.h"

namespace Content {
namespace {
using Engine::GameObject;
using Engine::World;

constexpr Engine::Vector2 kBottomLeft{0, 0};

// DAILY plays today's challenge (the same numbers for everyone that day);
// under it, the day's best here.
void BuildDailyButton(World& w, GameObject* canvas) {
  // Back on the menu, the next run is an ordinary one until DAILY says otherwise.
  Replay::PlayDaily(false);
  Engine::Button* daily = ButtonAt(w, "DailyBtn", canvas, {{620, 140}, {0, -95}}, TextButton(Palette::Other, "DAILY"));
  daily->OnClick.Add([] {
    Replay::PlayDaily(true);
    if (Vesk::SceneManager* manager = Vesk::SceneManager::Instance()) manager->Scene(C::Scenes::Gameplay);
  });
  // A menu built on its own (a test of the screen) has no data folder to look in.
  const std::optional<int64_t> best = Engine::Paths::IsConfigured()
                                          ? Replay::DailyBest(Engine::Paths::PersistentDataPath(), Replay::Today())
                                          : std::nullopt;
  TextAt(w, "DailyBest", canvas, {{620, 56}, {0, -195}},
         best ? "TODAY'S BEST " + std::to_string(*best) : std::string("A NEW CHALLENGE EVERY DAY"), 38,
         best ? Palette::Gold : Palette::Muted);
}
}  // namespace

void BuildMenuScene(World& w) {
  GameObject* camera = w.CreateObject("Main Camera");
  camera->transform().SetLocalPosition({0, 0, -10});
  camera->AddComponent<Engine::Camera>();

  GameObject* canvas = w.CreateObject(C::Scenes::Menu);
  canvas->AddComponent<Engine::Canvas>();
  canvas->AddComponent<Engine::UIRect>()->Fill();
  auto* menu = canvas->AddComponent<Scenes::Menu>();

  Engine::Image* backdrop = ImageAt(w, "Background", canvas, {}, "", Palette::Night);
  backdrop->gameObject()->GetComponent<Engine::UIRect>()->Fill();
  backdrop->RaycastTarget = false;
  TextAt(w, "Title", canvas, {{900, 220}, {0, 520}}, "UPSHOT", 150);
  TextAt(w, "Tagline", canvas, {{900, 90}, {0, 380}}, "shoot up, merge, stay above the line", 44, Palette::Muted);

  menu->PlayBtn = ButtonAt(w, "PlayBtn", canvas, {{620, 200}, {0, 100}}, TextButton(Palette::Go, "PLAY"));
  menu->PlayBtn->gameObject()->AddComponent<UI::ZoonScale>();
  BuildDailyButton(w, canvas);
  menu->ThemeBtn = ButtonAt(w, "ThemeBtn", canvas, {{620, 140}, {0, -305}}, TextButton(Palette::Other, "THEMES"));
  menu->LeaderboardBtn =
      ButtonAt(w, "LeaderboardBtn", canvas, {{620, 140}, {0, -465}}, TextButton(Palette::Other, "LEADERBOARD"));
  menu->SettingBtn = ButtonAt(w, "SettingBtn", canvas, {{150, 150}, {130, 330}, kBottomLeft},
                              IconButton(Palette::Plain, "icon/settings"));
  // Beside the settings button; transparent until the button shows it.
  menu->SettingPanel = SettingPanelAt(w, canvas, {{420, 190}, {450, 330}, kBottomLeft});
}

}  // namespace Content
