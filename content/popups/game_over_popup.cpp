// The game-over popup: the picture of the run's end, the score, the best score
// and the rubies, replay, WATCH on the picture's lower edge (the run played
// again), and a row of home, share, shop and settings, with the settings
// panel's two switches over the picture when it is open.
#include "content/popup_frame.h"
#include "content/popups/popup_templates.h"
#include "content/ui_parts.h"
#include "engine/ui/graphic.h"
#include "game/screens/popups/game_over.h"
#include "game/ui/setting_panel.h"

namespace Content {
namespace {
using Engine::GameObject;
using Engine::World;

// The picture keeps the screen's shape: 9:16 on the reference screen.
constexpr Engine::Vector2 kScreenshotSize{405, 720};
constexpr float kPictureY = 250;
}  // namespace

Vesk::Controller* BuildGameOverTemplate(World& w) {
  PopupFrame frame = MakePopupFrame(w, "GameOver", {960, 1560}, PopupTransition::BotToTop);
  auto* popup = AddPopupController<Scenes::Popups::GameOver>(frame);
  GameObject* panel = frame.Panel;

  TextAt(w, "Title", panel, {{860, 120}, {0, 690}}, "GAME OVER", 90);
  ImageAt(w, "ScreenshotFrame", panel, {kScreenshotSize + Engine::Vector2{24, 24}, {0, kPictureY}}, "popup_panel",
          Palette::Plain);
  auto* shot = ImageAt(w, "ScreenshotImage", panel, {kScreenshotSize, {0, kPictureY}}, "");
  shot->PreserveAspect = true;
  popup->ScreenshotImage = shot;
  // On the picture's lower edge: what it shows is how the run it plays ends.
  popup->WatchBtn = ButtonAt(w, "WatchBtn", panel, {{280, 90}, {0, kPictureY - kScreenshotSize.y / 2 + 15}},
                             TextButton(Palette::Other, "WATCH"));

  TextAt(w, "ScoreCaption", panel, {{380, 60}, {-230, -170}}, "SCORE", 40, Palette::Muted);
  popup->ScoreText = TextAt(w, "ScoreText", panel, {{420, 100}, {-230, -240}}, "0", 84);
  TextAt(w, "BestCaption", panel, {{380, 60}, {230, -170}}, "BEST", 40, Palette::Muted);
  popup->BestScoreText = TextAt(w, "BestScoreText", panel, {{420, 100}, {230, -240}}, "0", 84, Palette::Gold);
  ImageAt(w, "RubyIcon", panel, {{70, 70}, {-50, -330}}, "ruby")->RaycastTarget = false;
  popup->RubyText = TextAt(w, "RubyText", panel, {{160, 80}, {40, -330}}, "0", 56);
  // Shown after a daily challenge only.
  popup->DailyBestText = TextAt(w, "DailyBestText", panel, {{300, 60}, {300, -330}}, "", 34, Palette::Gold);

  popup->ReplayBtn = ButtonAt(w, "ReplayBtn", panel, {{620, 170}, {0, -480}}, TextButton(Palette::Go, "REPLAY"));
  constexpr float kRowY = -650, kStep = 215;
  constexpr Engine::Vector2 kSmall{200, 120};
  popup->HomeBtn = ButtonAt(w, "HomeBtn", panel, {kSmall, {-1.5f * kStep, kRowY}}, TextButton(Palette::Plain, "HOME"));
  popup->ShareBtn =
      ButtonAt(w, "ShareBtn", panel, {kSmall, {-0.5f * kStep, kRowY}}, TextButton(Palette::Other, "SHARE"));
  popup->ShopBtn = ButtonAt(w, "ShopBtn", panel, {kSmall, {0.5f * kStep, kRowY}}, TextButton(Palette::Other, "SHOP"));
  popup->SettingBtn = ButtonAt(w, "SettingBtn", panel, {{kSmall.y, kSmall.y}, {1.5f * kStep, kRowY}},
                               IconButton(Palette::Plain, "icon/settings"));
  // The menu's panel, over the lower part of the picture and clear of the buttons.
  popup->SettingPanel = SettingPanelAt(w, panel, {{420, 190}, {0, kPictureY - 200}});
  return popup;
}

}  // namespace Content
