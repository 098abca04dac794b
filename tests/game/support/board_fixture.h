#pragma once
// A gameplay scene in a fresh world, started, with helpers to lay out a board
// and to let turns resolve.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "content/gameplay_scene.h"
#include "engine/core/world.h"
#include "game/gameplay/cell.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/grid.h"
#include "game/gameplay/input_controller.h"
#include "game/gameplay/number.h"
#include "game/gameplay/score.h"
#include "game/gameplay/shoot_panel.h"
#include "game/utils/xrandom.h"

namespace Testing {

using Engine::Vector2Int;

struct Slot {
  int x, y, value;
  bool operator==(const Slot&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const Slot& s) {
  return os << "(" << s.x << "," << s.y << ")=" << s.value;
}

class BoardFixture : public ::testing::Test {
 public:
  explicit BoardFixture(Content::GameplayLayout layout = {}, Engine::Vector2Int screen = {1080, 1920})
      : _layout(layout) {
    world.SetScreenSize(screen);
    Utils::XRandom::Seed(1234);
    world.RegisterScene("Gameplay", [this](Engine::World& w) { Content::BuildGameplayScene(w, _layout); });
    world.LoadScene("Gameplay");
    world.Frame(kFrame);
    controller = world.FindObjectOfType<Gameplay::GameController>();
    grid = controller->Grid.Get();
  }

  static constexpr double kFrame = 1.0 / 60.0;

  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Frame(kFrame);
  }
  void StartRun() { controller->Resume(); }
  void Place(const std::vector<Slot>& slots) {
    std::vector<Data::NumberData> numbers;
    for (const Slot& s : slots) numbers.push_back({s.value, s.x, s.y});
    Engine::Vector3 root = grid->Root->transform().LocalPosition();
    grid->Load(numbers, {root.x, root.y});
  }
  // Every occupied slot, row 0 first.
  std::vector<Slot> Board() const {
    std::vector<Slot> out;
    for (Gameplay::Cell* c : grid->Cells())
      if (auto* n = dynamic_cast<Gameplay::Number*>(c)) out.push_back({c->Index().x, c->Index().y, n->Value()});
    return out;
  }
  // Lets the turn in progress run to its end (or gives up after ten seconds).
  void Settle() {
    for (int i = 0; i < 600; ++i) {
      world.Frame(kFrame);
      if (controller->State().Current() != Gameplay::GameState::State::BLOCKED && AllAtRest()) return;
    }
    ADD_FAILURE() << "the turn did not end";
  }
  bool AllAtRest() const {
    for (Gameplay::Cell* c : grid->Cells())
      if (c->CellState() != Gameplay::Cell::State::NORMAL) return false;
    return true;
  }
  Engine::Vector3 ColumnPoint(int column) const {
    Engine::Vector2 p = grid->GetCellPosition(0, column);
    return grid->NumberCellsRoot->transform().TransformPoint({p.x, p.y, 0});
  }
  // The pointer as the input controller reports it, in world coordinates.
  void TouchBegan(Engine::Vector3 p) { controller->InputController->OnTouchBegan.Invoke(p); }
  void TouchMoved(Engine::Vector3 p) { controller->InputController->OnTouchMoved.Invoke(p); }
  void TouchEnded(Engine::Vector3 p) { controller->InputController->OnTouchEnded.Invoke(p); }
  // Drag and release over a column.
  void ShootInto(int column, int value) {
    controller->SetCurrentNumber(value);
    TouchBegan(ColumnPoint(column));
    TouchEnded(ColumnPoint(column));
  }

  Engine::World world;
  Gameplay::GameController* controller = nullptr;
  Gameplay::Grid* grid = nullptr;

 private:
  Content::GameplayLayout _layout;
};

// The same scene outside a test fixture, for tests that want more than one.
struct ScenePlayer : BoardFixture {
  using BoardFixture::BoardFixture;
  void TestBody() override {}
};

}  // namespace Testing
