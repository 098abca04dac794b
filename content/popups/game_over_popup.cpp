// The game-over popup: the picture of the run's end, the score, the best score
// and the rubies, replay, and a row of home, share, shop and settings, with the
// settings panel's two switches over the lower half when it is open.
#include "content/popups/popup_parts.h"
#include "content/popups/run_popups.h"
#include "engine/ui/ui_rect.h"
#include "game/screens/popups/game_over.h"

namespace Content {
namespace {
using Engine::GameObject;
using Engine::World;

// The picture keeps the screen's shape: 9:16 on the reference screen.
constexpr Engine::Vector2 kScreenshotSize{405, 720};

void BuildSettingPanel(World& w, Scenes::Popups::GameOver& popup, GameObject* panel) {
  using namespace PopupParts;
  // Over the picture, clear of the buttons.
  GameObject* settings = Rect(w, "SettingPanel", panel, {0, 250}, {760, 330});
  auto* back = settings->AddComponent<Engine::Image>();
  back->Sprite = "popup_panel";
  back->Tint = {0.22f, 0.24f, 0.31f, 1};
  popup.SoundToggle = Switch(w, "SoundToggle", settings, "Sound", {0, 70});
  popup.VibrateToggle = Switch(w, "VibrateToggle", settings, "Vibration", {0, -70});
  settings->SetActive(false);
  popup.SettingPanel = settings;
}
}  // namespace

Vesk::Controller* BuildGameOverTemplate(World& w) {
  using namespace PopupParts;
  Frame frame = BuildFrame(w, "GameOver", {960, 1560});
  auto* popup = frame.Root->AddComponent<Scenes::Popups::GameOver>();
  AddTransition(w, frame, *popup, Transition::BotToTop);
  GameObject* panel = frame.Panel;

  Text(w, "Title", panel, "GAME OVER", 90, {0, 690}, {860, 120});
  Picture(w, "ScreenshotFrame", panel, "popup_panel", {0, 250}, kScreenshotSize + Engine::Vector2{24, 24}, kPlain);
  auto* shot = Picture(w, "ScreenshotImage", panel, "", {0, 250}, kScreenshotSize, {1, 1, 1, 1});
  shot->PreserveAspect = true;
  popup->ScreenshotImage = shot;

  Text(w, "ScoreCaption", panel, "SCORE", 40, {-230, -170}, {380, 60}, kMuted);
  popup->ScoreText = Text(w, "ScoreText", panel, "0", 84, {-230, -240}, {420, 100});
  Text(w, "BestCaption", panel, "BEST", 40, {230, -170}, {380, 60}, kMuted);
  popup->BestScoreText = Text(w, "BestScoreText", panel, "0", 84, {230, -240}, {420, 100}, kGold);
  Picture(w, "RubyIcon", panel, "ruby", {-50, -330}, {70, 70})->RaycastTarget = false;
  popup->RubyText = Text(w, "RubyText", panel, "0", 56, {40, -330}, {160, 80});

  popup->ReplayBtn = Button(w, "ReplayBtn", panel, "REPLAY", {0, -480}, {620, 170}, kGo);
  constexpr float kRowY = -650, kSmall = 200, kStep = 215;
  popup->HomeBtn = Button(w, "HomeBtn", panel, "HOME", {-1.5f * kStep, kRowY}, {kSmall, 120}, kPlain);
  popup->ShareBtn = Button(w, "ShareBtn", panel, "SHARE", {-0.5f * kStep, kRowY}, {kSmall, 120}, kPlain);
  popup->ShopBtn = Button(w, "ShopBtn", panel, "SHOP", {0.5f * kStep, kRowY}, {kSmall, 120}, kPlain);
  popup->SettingBtn = Button(w, "SettingBtn", panel, "SETUP", {1.5f * kStep, kRowY}, {kSmall, 120}, kPlain);
  BuildSettingPanel(w, *popup, panel);
  return popup;
}

}  // namespace Content
