// Which interface element a point hits and which handler a click reaches.
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_dispatcher.h"
#include "engine/ui/ui_rect.h"

namespace Engine {
namespace {

constexpr double kFrame = 1.0 / 60.0;
// Half of the 1080 x 1920 screen that SetUp sets.
constexpr Vector2 kCentre{540, 960};

struct UiHit : ::testing::Test {
  World world;
  void SetUp() override { world.SetScreenSize({1080, 1920}); }

  GameObject* MakeCanvas(GameObject* parent = nullptr) {
    GameObject* canvas = world.CreateObject("Canvas", parent);
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<UIRect>()->Fill();
    return canvas;
  }
  // Elements get a size but no position. The tests count on them all covering kCentre, so that
  // drawing order and parentage alone decide between them.
  GameObject* Element(GameObject* parent, const std::string& name, Vector2 size = {400, 400}) {
    GameObject* o = world.CreateObject(name, parent);
    o->AddComponent<UIRect>()->SizeDelta = size;
    o->AddComponent<Image>();
    return o;
  }
  void Click(Vector2 at) {
    world.GetInput().QueuePress(at);
    world.Frame(kFrame);
    world.GetInput().QueueRelease(at);
    world.Frame(kFrame);
  }
  // Names come back front to back, the reverse of DrawOrder, so the first one is the element on
  // top.
  std::vector<std::string> HitNames(Vector2 at) {
    std::vector<std::string> names;
    for (Graphic* g : world.Ui().RaycastAll(at)) names.push_back(g->Name());
    return names;
  }
};

// "Screens" has no Canvas, so having a parent does not by itself make a canvas nested. Its popup
// must be drawn exactly once and be clickable.
TEST_F(UiHit, ACanvasUnderAPlainObjectIsARootCanvas) {
  GameObject* screens = world.CreateObject("Screens");
  GameObject* popup = Element(MakeCanvas(screens), "Popup");
  auto* button = popup->AddComponent<Button>();
  int clicks = 0;
  button->OnClick.Add([&] { ++clicks; });
  EXPECT_EQ(HitNames(kCentre), (std::vector<std::string>{"Popup"}));
  ASSERT_EQ(world.Ui().DrawOrder().size(), 1u);
  Click(kCentre);
  EXPECT_EQ(clicks, 1);
}

TEST_F(UiHit, ANestedCanvasIsDrawnOnceWithItsParent) {
  GameObject* outer = MakeCanvas();
  Element(outer, "Below");
  // The inner canvas can be met both as a canvas and as a child of the outer one. Visiting it
  // twice would list "Above" twice.
  GameObject* inner = MakeCanvas(outer);
  Element(inner, "Above", {200, 200});
  std::vector<std::string> drawn;
  for (Graphic* g : world.Ui().DrawOrder()) drawn.push_back(g->Name());
  EXPECT_EQ(drawn, (std::vector<std::string>{"Below", "Above"}));
  EXPECT_EQ(HitNames(kCentre), (std::vector<std::string>{"Above", "Below"}));
}

TEST_F(UiHit, ANestedCanvasSwitchedOffHidesItsElementsFromTheHitTest) {
  GameObject* outer = MakeCanvas();
  Element(outer, "Below");
  GameObject* inner = MakeCanvas(outer);
  auto* button = Element(inner, "Above", {200, 200})->AddComponent<Button>();
  int clicks = 0;
  button->OnClick.Add([&] { ++clicks; });
  // Only the Canvas component goes off; the object and its button stay as they are. The click then
  // lands on "Below", which has no handler, so the count stays 0.
  inner->GetComponent<Canvas>()->SetEnabled(false);
  EXPECT_EQ(HitNames(kCentre), (std::vector<std::string>{"Below"})) << "only what is drawn is hit";
  EXPECT_EQ(world.Ui().DrawOrder().size(), 1u);
  Click(kCentre);
  EXPECT_EQ(clicks, 0);
  inner->GetComponent<Canvas>()->SetEnabled(true);
  Click(kCentre);
  EXPECT_EQ(clicks, 1);
}

// Both elements cover the centre, and the child's Image is still hit while its button is disabled.
// The click therefore climbs from the child to the first enabled handler.
TEST_F(UiHit, ADisabledChildButtonPassesTheClickToItsParent) {
  GameObject* parent = Element(MakeCanvas(), "Parent");
  auto* outer = parent->AddComponent<Button>();
  GameObject* child = Element(parent, "Child", {200, 200});
  auto* inner = child->AddComponent<Button>();
  inner->SetEnabled(false);
  int outerClicks = 0, innerClicks = 0;
  outer->OnClick.Add([&] { ++outerClicks; });
  inner->OnClick.Add([&] { ++innerClicks; });
  Click(kCentre);
  EXPECT_EQ(outerClicks, 1);
  EXPECT_EQ(innerClicks, 0);
  inner->SetEnabled(true);
  Click(kCentre);
  EXPECT_EQ(innerClicks, 1);
  // Still 1 from the first click: once the child's button is enabled again it takes the click and
  // the parent hears nothing.
  EXPECT_EQ(outerClicks, 1);
}

TEST_F(UiHit, ADisabledGroupNeitherBlocksNorLocks) {
  GameObject* panel = Element(MakeCanvas(), "Panel");
  auto* group = panel->AddComponent<CanvasGroup>();
  group->BlocksRaycasts = false;
  group->Interactable = false;
  auto* button = panel->AddComponent<Button>();
  int clicks = 0;
  button->OnClick.Add([&] { ++clicks; });
  EXPECT_TRUE(HitNames(kCentre).empty());
  // Both flags stay false, but a disabled group no longer applies them. The hit shows that
  // BlocksRaycasts is ignored, the counted click that Interactable is.
  group->SetEnabled(false);
  EXPECT_EQ(HitNames(kCentre), (std::vector<std::string>{"Panel"}));
  Click(kCentre);
  EXPECT_EQ(clicks, 1);
}

TEST_F(UiHit, LabelsTakePartInTheHitTestUnlessTold) {
  GameObject* canvas = MakeCanvas();
  GameObject* text = world.CreateObject("Text", canvas);
  // No size is set and no Image added, so the hit comes from the label itself over the rect's
  // default area.
  text->AddComponent<UIRect>();
  auto* label = text->AddComponent<Label>();
  EXPECT_EQ(HitNames(kCentre), (std::vector<std::string>{"Text"}));
  label->RaycastTarget = false;
  EXPECT_TRUE(HitNames(kCentre).empty());
}

}  // namespace
}  // namespace Engine
