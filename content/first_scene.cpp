/*
 * Puts together the scene the game boots from. The boot object is made first but stays inactive
 * while the scene manager, audio player and splash are built, and is switched on last, so its
 * start-up code finds them all in place.
 */
#include "content/first_scene.h"

#include "content/popups/popup_templates.h"
#include "content/screen_framework.h"
#include "content/ui_parts.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_rect.h"
#include "game/screens/startup.h"

namespace Content {
using Engine::GameObject;
using Engine::World;

void BuildFirstScene(World& w, const FirstSceneData& data) {
  GameObject* camera = w.CreateObject("Main Camera");
  camera->transform().SetLocalPosition({0, 0, -10});
  camera->AddComponent<Engine::Camera>();

  GameObject* startup = w.CreateObject("Startup");
  // Awoken once its scene data is in place, wherever this is called from.
  startup->SetActive(false);
  auto* boot = startup->AddComponent<Scenes::Startup>();
  boot->Config = data.Config;
  boot->ThemeConfig = data.ThemeConfig;
  boot->Settings = data.Settings;
  boot->Device = data.Device;
  boot->Outside = data.Outside;

  BuildSceneManager(w, BuildPopupTemplates(w));
  // A given Audio wins: the sounds are loaded into it and data.Clips is ignored.
  BuildAudioPlayer(w, data.Audio ? LoadGameSounds(*data.Audio) : data.Clips);

  GameObject* canvas = w.CreateObject("Splash");
  canvas->AddComponent<Engine::Canvas>();
  canvas->AddComponent<Engine::UIRect>()->Fill();
  ImageAt(w, "Background", canvas, {{0, 0}}, "", Palette::Night)->gameObject()->GetComponent<Engine::UIRect>()->Fill();
  TextAt(w, "Title", canvas, {{900, 220}, {0, 300}}, "UPSHOT", 140);
  // Has to stay the last step: activating earlier would wake Startup before its surroundings
  // exist.
  startup->SetActive(true);
}

// The registered builder owns the data, moved into it, but the pointers inside still refer to the
// caller's objects.
void RegisterFirstScene(World& world, FirstSceneData data) {
  world.RegisterScene(kFirstScene, [data = std::move(data)](World& w) { BuildFirstScene(w, data); });
}

}  // namespace Content
