/*
 * Builds the play scene in code and links its components to one another. BuildGameplayScene makes
 * the camera, board, launch strip, canvas, score and effects first, then a GameController that is
 * pointed at them, and finally the screen and the grid animation, which need the finished
 * controller. The layout's sizes and speeds are copied in during building, so changing a layout
 * afterwards does not alter a scene already built.
 */
#include "content/gameplay_scene.h"

#include "content/cell_templates.h"
#include "content/effect_templates.h"
#include "content/gameplay_screen.h"
#include "content/menu_scene.h"
#include "content/ruby_template.h"
#include "content/score_labels.h"
#include "content/ui_parts.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_rect.h"
#include "game/gameplay/cell_number.h"
#include "game/gameplay/dead_zone.h"
#include "game/gameplay/effect_controller.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/grid.h"
#include "game/gameplay/grid_animation.h"
#include "game/gameplay/input_controller.h"
#include "game/gameplay/score.h"
#include "game/gameplay/shoot_panel.h"

namespace Content {
namespace {
using Engine::GameObject;
using Engine::World;

GameObject* Node(World& w, const char* name, GameObject* parent, Engine::Vector3 local = {}) {
  GameObject* o = w.CreateObject(name, parent);
  o->transform().SetLocalPosition(local);
  return o;
}

Gameplay::Grid* BuildBoard(World& w, const GameplayLayout& l, Engine::Color screenBackground) {
  // The board object sits at the centre of the visible board, so that the
  // margins above and below are what the padding asks for.
  float o = l.OrthographicSize;
  // The paddings are fractions of the full view height, 2 * o. With o = 5, bottom 0.2 and top 0.1,
  // the visible board runs from -3 to 4, and its centre is 5 * (0.2 - 0.1) = 0.5.
  GameObject* board = Node(w, "Board", nullptr, {0, o * (l.PaddingBottom - l.PaddingTop), 0});
  auto* grid = board->AddComponent<Gameplay::Grid>();
  grid->Gap = {l.GapX, l.GapY};
  grid->Padding = {l.PaddingTop, l.PaddingBottom, l.PaddingSide, l.PaddingSide};
  grid->Mask = Node(w, "Mask", board);
  // Order -2 and a local z of 1, away from the camera at -10, keep the background behind the slots
  // at order -1.
  GameObject* background = Node(w, "Background", board, {0, 0, 1});
  auto* bg = background->AddComponent<Engine::SpriteRenderer>();
  bg->Sprite = "board_background";
  bg->SortingOrder = -2;
  grid->Background = bg;

  GameObject* dead = Node(w, "DeadZone", board);
  auto* trigger = dead->AddComponent<Engine::BoxCollider2D>();
  trigger->IsTrigger = true;
  // The view is 2 * o high, so a width of 4 * o spans it on any screen up to twice as wide as it
  // is high.
  trigger->Size = {4 * o, 0.1f};
  // Numbers carry colliders without bodies; the zone's kinematic body needs
  // full kinematic contacts to be told about them.
  auto* body = dead->AddComponent<Engine::Rigidbody2D>();
  body->Type = Engine::BodyType::Kinematic;
  body->UseFullKinematicContacts = true;
  dead->AddComponent<Gameplay::DeadZone>();

  GameObject* cover = Node(w, "TopCover", board);
  cover->transform().SetLocalScale({4 * o, 1, 1});
  auto* coverSprite = cover->AddComponent<Engine::SpriteRenderer>();
  coverSprite->Sprite = "top_cover";
  // Above the resting and flying numbers, yet below the pop-ups, whose plates start at 6.
  coverSprite->SortingOrder = 5;
  // The cover hides numbers above the board; the score is written on it.
  coverSprite->Tint = screenBackground;
  grid->TopCover = cover;

  // Slots and numbers both hang from Root, so moving Root carries them together, while the
  // background, dead zone and cover are children of the board and stay where they are.
  GameObject* root = Node(w, "Root", board);
  grid->Root = root;
  grid->StaticCellsRoot = Node(w, "StaticCells", root);
  grid->NumberCellsRoot = Node(w, "NumberCells", root);
  grid->DeadZone = dead;
  // These templates belong to the world and not to this scene, so a second build gets the same two
  // back.
  grid->CellTemplates = {StaticCellTemplate(w), NumberCellTemplate(w)};
  return grid;
}

GameObject* BuildCanvas(World& w) {
  GameObject* canvas = w.CreateObject("Canvas");
  canvas->AddComponent<Engine::Canvas>();
  canvas->AddComponent<Engine::UIRect>()->Fill();
  return canvas;
}

Engine::Button* BuildStartButton(World& w, GameObject* canvas) {
  return ButtonAt(w, "StartBtn", canvas, {{520, 180}}, TextButton(Palette::Go, "PLAY"));
}
}  // namespace

void BuildGameplayScene(World& w, const GameplayLayout& l) {
  GameObject* camera = Node(w, "Main Camera", nullptr, {0, 0, -10});
  auto* eye = camera->AddComponent<Engine::Camera>();
  eye->OrthographicSize = l.OrthographicSize;

  // The camera comes first because its background colour tints the top cover, which makes the
  // cover look like empty screen.
  Gameplay::Grid* grid = BuildBoard(w, l, eye->BackgroundColor);

  GameObject* strip = Node(w, "ShootPanel", nullptr);
  auto* panel = strip->AddComponent<Gameplay::ShootPanel>();
  panel->Grid = grid;
  auto* stripBg = strip->AddComponent<Engine::SpriteRenderer>();
  stripBg->Sprite = "strip_background";
  stripBg->SortingOrder = -2;
  panel->Renderer = stripBg;
  panel->CellTemplate = StripCellTemplate(w);

  GameObject* canvas = BuildCanvas(w);
  auto* score = w.CreateObject("Score")->AddComponent<Gameplay::Score>();
  // Must run before the grid animation is wired below, which reads score->ScoreText to find the
  // banner's place.
  BuildScoreLabels(w, canvas, *score);
  auto* effects = w.CreateObject("EffectController")->AddComponent<Gameplay::EffectController>();
  effects->SetEffectTemplates(EffectTemplates(w));
  auto* input = w.CreateObject("InputController")->AddComponent<Gameplay::InputController>();

  GameObject* controllerObject = w.CreateObject("GameController");
  auto* controller = controllerObject->AddComponent<Gameplay::GameController>();
  controller->Grid = grid;
  controller->Score = score;
  controller->InputController = input;
  // The grid holds the dead zone as a plain object, so its component is fetched here; BuildBoard
  // has already added it.
  controller->DeadZone = grid->DeadZone->GetComponent<Gameplay::DeadZone>();
  controller->ShootPanel = panel;
  controller->StartBtn = BuildStartButton(w, canvas);
  controller->GridMoveDownSpeed = l.MoveDownSpeed;
  controller->ShootPushForce = l.ShootPushForce;
  controller->MergePushForce = l.MergePushForce;
  // The link back, so the zone can reach the controller; it needs the DeadZone field set a few
  // lines above.
  controller->DeadZone->GameController = controller;
  controller->RubyTemplate = RubyTemplate(w);
  // Comes after the controller's fields are filled, since the screen is built around this
  // controller and score.
  BuildGameplayScreen(w, *controller, *score);

  auto* animation = w.CreateObject("GridAnimation")->AddComponent<Gameplay::GridAnimation>();
  animation->BannerUnder = score->ScoreText->gameObject()->GetComponent<Engine::UIRect>();
  animation->Grid = grid;
  animation->Score = score;
  animation->EffectController = effects;
  animation->GameController = controller;
}

void RegisterScenes(World& world) {
  // No layout is passed, so each load of the scene uses the default one.
  world.RegisterScene("Gameplay", [](World& w) { BuildGameplayScene(w); });
  RegisterMenuScene(world);
}

}  // namespace Content
