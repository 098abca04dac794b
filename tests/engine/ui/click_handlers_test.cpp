// A click reaches every click handler on the object it lands on, in the order
// they were added: a button and the component that plays its sound both hear it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_rect.h"

namespace Engine {
namespace {

constexpr double kFrame = 1.0 / 60.0;
// The fixture points this at its own `heard` for the length of one test. Outside that time it is
// null, so a Listener must not be clicked without the fixture.
std::vector<std::string>* gHeard = nullptr;

class Listener : public ComponentOf<Listener>, public PointerClickHandler {
 public:
  std::string Label;
  void OnPointerClick() override { gHeard->push_back(Label); }
};

struct ClickHandlers : ::testing::Test {
  ClickHandlers() { gHeard = &heard; }
  ~ClickHandlers() override { gHeard = nullptr; }
  World world;
  std::vector<std::string> heard;
  GameObject* Element(const std::string& name, GameObject* parent) {
    GameObject* o = world.CreateObject(name, parent);
    o->AddComponent<UIRect>()->SizeDelta = {200, 200};
    o->AddComponent<Image>();
    return o;
  }
  // Press and release each get their own frame. The point is the middle of a 1080 x 1920 screen,
  // so the screen size has to be set before the first click.
  void Click() {
    world.GetInput().QueuePress({540, 960});
    world.Frame(kFrame);
    world.GetInput().QueueRelease({540, 960});
    world.Frame(kFrame);
  }
};

TEST_F(ClickHandlers, EveryHandlerOnTheObjectHearsTheClickInOrder) {
  world.SetScreenSize({1080, 1920});
  GameObject* canvas = world.CreateObject("Canvas");
  canvas->AddComponent<Canvas>();
  canvas->AddComponent<UIRect>();
  GameObject* parent = Element("Parent", canvas);
  // The parent lies under the same point, so a click that went on upwards after reaching the
  // button's object would add "parent" to the list.
  parent->AddComponent<Listener>()->Label = "parent";
  GameObject* o = Element("Button", parent);
  auto* button = o->AddComponent<Button>();
  button->OnClick.Add([&] { heard.push_back("button"); });
  o->AddComponent<Listener>()->Label = "sound";
  Click();
  EXPECT_EQ(heard, (std::vector<std::string>{"button", "sound"})) << "not the handler of the object above";
  heard.clear();
  // Only the button's own callback falls silent. The object still takes the click through its
  // Listener, so nothing passes to the parent.
  button->Interactable = false;
  Click();
  EXPECT_EQ(heard, (std::vector<std::string>{"sound"})) << "each handler decides for itself";
}

}  // namespace
}  // namespace Engine
