// The runner's "state" answer: the run, the board with each cell's place on
// the screen, and what was heard since the previous answer.
#include "app/game_app.h"
#include "app/runner/runner_cloud.h"
#include "app/runner/runner_front.h"
#include "app/runner/runner_protocol.h"
#include "app/runner/runner_run.h"
#include "engine/backends/headless/headless_backend.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "game/gameplay/cell.h"
#include "game/gameplay/effect.h"
#include "game/gameplay/effect_controller.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/grid.h"
#include "game/gameplay/number.h"
#include "game/gameplay/score.h"

namespace App {
namespace {
using nlohmann::json;

// The stored switch of the game's sound, on unless the player turned it off.
constexpr const char* kSoundSetting = "sound_option";

// Screen pixels from the top left, as the protocol speaks.
Engine::Vector2 ScreenPoint(const Engine::Camera& camera, Engine::Vector3 world, int screenHeight) {
  // The camera measures y from the bottom edge, so it is flipped: on a screen 1920 high, 1500
  // becomes 420.
  Engine::Vector3 p = camera.WorldToScreenPoint(world);
  return {p.x, static_cast<float>(screenHeight) - p.y};
}
}  // namespace

// Reading empties the backend's list, so each sound is reported once and a second call straight
// after gives an empty array. Without the headless backend nothing is recorded and the array is
// empty too.
json RunnerSession::sounds() {
  json played = json::array();
  Engine::HeadlessBackend* headless = _app.Headless();
  if (!headless) return played;
  Engine::RecordingAudio& audio = headless->GetAudio();
  for (const Engine::AudioCommand& c : audio.Commands()) {
    if (c.Kind == Engine::AudioCommand::Type::PlayClip) played.push_back(audio.ClipName(c.Clip));
    if (c.Kind == Engine::AudioCommand::Type::PlayMusic) played.push_back("music:" + audio.ClipName(c.Clip));
  }
  // Drops the commands of other kinds as well, which were skipped above.
  audio.Clear();
  return played;
}

// Builds the answer in layers and returns early when a layer has nothing to describe: without a
// game controller there is no "state" or "score", and without a grid or a camera there is no
// "board". Clients must test for these keys. Asking has a side effect, since it uses up the sounds
// heard so far.
json RunnerSession::state() {
  Engine::World& w = _app.World();
  json out{{"ok", true},
           {"scene", w.ActiveSceneName()},
           {"timeScale", w.Time().TimeScale()},
           {"best", _app.Profile() ? _app.Profile()->Current().BestScore : 0},
           {"soundOn", _app.Backend().GetStorage().Settings().GetInt(kSoundSetting, 1) > 0},
           {"sounds", sounds()},
           {"effects", json::array()}};
  if (auto* effects = w.FindObjectOfType<Gameplay::EffectController>()) {
    for (Gameplay::Effect* effect : effects->LiveEffects())
      out["effects"].push_back(Gameplay::ToString(effect->EffectType()));
  }
  AddCloudState(_app, out);
  AddFrontState(_app, out);
  // update() replaces keys that are already present, so where an earlier step wrote the same name,
  // RunState's value is the one sent. Moving this call changes which value wins.
  out.update(RunState(_app));
  auto* gc = w.FindObjectOfType<Gameplay::GameController>();
  if (!gc) return out;
  json states = json::array();
  for (auto s : gc->State().Stack()) states.push_back(Gameplay::ToString(s));
  out["state"] = Gameplay::ToString(gc->State().Current());
  out["stack"] = states;
  out["current"] = gc->CurrentNumber();
  out["score"] = gc->Score ? gc->Score->Current() : 0;
  out["deadZoneReports"] = _deadReports;

  Gameplay::Grid* grid = gc->Grid.Get();
  Engine::Camera* cam = w.MainCamera();
  if (!grid || !cam) return out;
  int screenH = w.ScreenSize().y;
  json columns = json::array();
  Engine::GameObject* numbers = grid->NumberCellsRoot.Get();
  for (int c = 0; c < grid->Size().x; ++c) {
    // The row comes first and the column second, the reverse of Index(), where x is the column.
    // Row 0 serves for the whole column, as only the screen x is kept.
    Engine::Vector2 local = grid->GetCellPosition(0, c);
    // Cell positions are local to the root of the number cells; without that root they are taken
    // as world positions.
    Engine::Vector3 world =
        numbers ? numbers->transform().TransformPoint({local.x, local.y, 0}) : Engine::Vector3(local);
    // Only y needs flipping, so x is used as the camera gives it.
    columns.push_back(cam->WorldToScreenPoint(world).x);
  }
  // The height for "shootScreenY" is that of the mask, or of the grid itself when it has no mask.
  Engine::Vector3 centre = grid->Mask ? grid->Mask->transform().Position() : grid->transform().Position();
  json cells = json::array();
  for (Gameplay::Cell* cell : grid->Cells()) {
    // A cell that is not a Number, for which the cast gives null, is still listed, with value 0.
    auto* number = dynamic_cast<Gameplay::Number*>(cell);
    Engine::Vector2 at = ScreenPoint(*cam, cell->transform().Position(), screenH);
    cells.push_back({{"x", cell->Index().x},
                     {"y", cell->Index().y},
                     {"value", number ? number->Value() : 0},
                     {"state", Gameplay::ToString(cell->CellState())},
                     {"sx", at.x},
                     {"sy", at.y}});
  }
  out["board"] = {{"columns", grid->Size().x},
                  {"rows", grid->Size().y},
                  {"rootLocalY", grid->Root ? grid->Root->transform().LocalPosition().y : 0.0f},
                  {"columnScreenX", columns},
                  {"shootScreenY", ScreenPoint(*cam, centre, screenH).y},
                  {"cells", cells}};
  return out;
}

}  // namespace App
