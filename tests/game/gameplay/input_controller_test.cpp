// The pointer as the game sees it: press, move and release in world points,
// one event per frame at most, and presses on the interface kept from the board.
#include "game/gameplay/input_controller.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_rect.h"
#include "tests/game/support/board_fixture.h"

namespace Testing {
namespace {

using Engine::Vector2;
using Engine::Vector3;

class Pointer : public BoardFixture {
 protected:
  Pointer() {
    StartRun();  // a run starts paused, with the pointer off
    input = controller->InputController.Get();
    input->OnTouchBegan.Add([this](Vector3 p) { events.push_back({'B', p}); });
    input->OnTouchMoved.Add([this](Vector3 p) { events.push_back({'M', p}); });
    input->OnTouchEnded.Add([this](Vector3 p) { events.push_back({'E', p}); });
  }
  struct Seen {
    char kind;
    Vector3 at;
    bool operator==(const Seen&) const = default;
  };
  Vector3 World(Vector2 screen) const { return world.MainCamera()->ScreenToWorldPoint({screen.x, screen.y, 0}); }
  std::string Kinds() const {
    std::string s;
    for (const Seen& e : events) s += e.kind;
    return s;
  }
  Engine::Input& Queue() { return world.GetInput(); }

  Gameplay::InputController* input = nullptr;
  std::vector<Seen> events;
};

TEST_F(Pointer, PressMovesAndReleaseArriveAsWorldPoints) {
  const Vector2 a{300, 500}, b{320, 500}, c{700, 900};
  Queue().QueuePress(a);
  Frames(1);
  Frames(2);  // held still: nothing
  Queue().QueueMove(b);
  Frames(1);
  Queue().QueueMove(b);  // the same point again: nothing
  Frames(1);
  Queue().QueueMove(c);
  Frames(1);
  Queue().QueueRelease(a);
  Frames(1);
  EXPECT_EQ(events, (std::vector<Seen>{{'B', World(a)}, {'M', World(b)}, {'M', World(c)}, {'E', World(a)}}));
}

TEST_F(Pointer, APressAndReleaseInOneFrameIsOnlyAPress) {
  Queue().QueuePress({300, 500});
  Queue().QueueRelease({300, 500});
  Frames(3);
  EXPECT_EQ(Kinds(), "B");
}

TEST_F(Pointer, NothingIsReportedWhileDisabled) {
  input->SetEnable(false);
  Queue().QueuePress({300, 500});
  Frames(1);
  Queue().QueueMove({400, 500});
  Frames(1);
  Queue().QueueRelease({400, 500});
  Frames(1);
  EXPECT_EQ(Kinds(), "") << "and the release is lost";
  input->SetEnable(true);
  Queue().QueuePress({500, 500});
  Frames(1);
  EXPECT_EQ(events, (std::vector<Seen>{{'B', World({500, 500})}}));
}

TEST_F(Pointer, EnabledAgainWhileHeldItReportsMovesFromTheLastPointRecorded) {
  Queue().QueuePress({300, 500});
  Frames(1);
  input->SetEnable(false);
  Queue().QueueMove({350, 500});
  Frames(1);
  input->SetEnable(true);
  Frames(1);  // the pointer is held at 350, away from the last point recorded
  EXPECT_EQ(events, (std::vector<Seen>{{'B', World({300, 500})}, {'M', World({350, 500})}}));

  // A release records no point: held again at the release point after a
  // press lost while disabled, the pointer has moved from the last move.
  Queue().QueueRelease({400, 500});
  Frames(1);
  input->SetEnable(false);
  Queue().QueuePress({400, 500});
  Frames(1);
  input->SetEnable(true);
  events.clear();
  Frames(1);
  EXPECT_EQ(events, (std::vector<Seen>{{'M', World({400, 500})}}));
}

TEST_F(Pointer, APressOnTheInterfaceStartsNoDrag) {
  Engine::GameObject* button = controller->StartBtn->gameObject();
  button->SetActive(true);
  Vector2 onButton = button->GetComponent<Engine::UIRect>()->GetScreenRect().Center();
  Queue().QueuePress(onButton);
  Frames(1);
  EXPECT_EQ(Kinds(), "B") << "the press is reported";
  EXPECT_TRUE(input->IsOnUI());
  EXPECT_FALSE(controller->IsDragging());
  Queue().QueueRelease(onButton);
  Frames(1);

  button->SetActive(false);
  Queue().QueuePress(onButton);
  Frames(1);
  EXPECT_FALSE(input->IsOnUI());
  EXPECT_TRUE(controller->IsDragging());
}

}  // namespace
}  // namespace Testing
