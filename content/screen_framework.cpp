#include "content/screen_framework.h"

#include "content/sounds/sound_bank.h"
#include "engine/backend/audio.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_rect.h"
#include "game/framework/scene_manager.h"

namespace Content {
namespace {
using Engine::GameObject;
using Engine::World;

Engine::CanvasGroup* BuildToast(World& w, GameObject* parent) {
  GameObject* toast = w.CreateObject("Toast", parent);
  auto* rect = toast->AddComponent<Engine::UIRect>();
  // Along the top edge, across the screen but for a margin on narrow and
  // wide screens alike (beneath every popup that shares); the manager moves
  // it under any button it would cover there.
  rect->AnchorMin = {0, 1};
  rect->AnchorMax = {1, 1};
  rect->AnchoredPosition = {0, -72};
  rect->SizeDelta = {-40, 124};
  auto* group = toast->AddComponent<Engine::CanvasGroup>();
  group->BlocksRaycasts = false;  // a toast never takes a tap meant for what lies under it
  auto* back = toast->AddComponent<Engine::Image>();
  back->Sprite = "button_round";
  back->Tint = {0.1f, 0.1f, 0.12f, 0.85f};
  GameObject* text = w.CreateObject("Text", toast);
  text->AddComponent<Engine::UIRect>()->Fill();
  auto* label = text->AddComponent<Engine::Label>();
  label->FontSize = 38;  // two lines of about 36 letters fit without shrinking
  return group;
}
}  // namespace

Vesk::SceneManager* BuildSceneManager(World& w, std::vector<Engine::Ref<Vesk::Controller>> popupTemplates) {
  GameObject* holder = w.CreateObject("SceneManager");
  // Awake waits until the scene data is in place, wherever this is called from.
  holder->SetActive(false);
  auto* layer = holder->AddComponent<Engine::Canvas>();
  layer->SortingOrder = kPopupLayerSortingOrder;
  holder->AddComponent<Engine::UIRect>()->Fill();
  GameObject* popups = w.CreateObject("Popups", holder);
  popups->AddComponent<Engine::UIRect>()->Fill();
  Engine::CanvasGroup* toast = BuildToast(w, holder);
  auto* manager = holder->AddComponent<Vesk::SceneManager>();
  // Must come before the activation below; the popups object and the toast are made first because
  // they are passed in here.
  manager->SetSceneData(std::move(popupTemplates), popups, toast);
  holder->SetActive(true);
  return manager;
}

// Ids start at 1 because the counter is raised before use. They follow the order of MakeGameSounds
// and must agree with GameSoundTable, or a name would play another clip.
std::vector<Vesk::AudioPlayer::AudioClipData> LoadGameSounds(Engine::Audio& audio) {
  std::vector<Vesk::AudioPlayer::AudioClipData> table;
  int id = 0;
  for (const Engine::AudioClip& clip : MakeGameSounds()) {
    audio.Load(++id, clip);
    table.push_back({id, clip.name});
  }
  return table;
}

std::vector<Vesk::AudioPlayer::AudioClipData> GameSoundTable() {
  std::vector<Vesk::AudioPlayer::AudioClipData> table;
  // Index 0 becomes id 1 and index 11, the coin, becomes id 12, just as LoadGameSounds numbers
  // them.
  for (int i = 0; i < GameSoundCount(); ++i) table.push_back({i + 1, GameSoundName(i)});
  return table;
}

Vesk::AudioPlayer* BuildAudioPlayer(World& w, std::vector<Vesk::AudioPlayer::AudioClipData> table) {
  GameObject* holder = w.CreateObject("AudioPlayer");
  // Held inactive until the clip table is set, as with the scene manager.
  holder->SetActive(false);
  auto* player = holder->AddComponent<Vesk::AudioPlayer>();
  player->SetClipTable(std::move(table));
  holder->SetActive(true);
  return player;
}

}  // namespace Content
