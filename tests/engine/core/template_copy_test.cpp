// Template copies carry what a scene file would hold for each component (its
// declared scene fields, persistent click wiring) and nothing of its run-time
// state; references into the copied hierarchy lead to the copy.
#include <gtest/gtest.h>

#include <functional>

#include "engine/audio/audio_source.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_rect.h"

namespace Engine {
namespace {

constexpr double kFrame = 1.0 / 60.0;

// Holds one of each case a copy must tell apart: references into and out of the template, a list
// mixing both, a plain value, and run-time state that has to stay behind.
class Popup : public ComponentOf<Popup> {
 public:
  Ref<GameObject> Panel;   // inside the template
  Ref<GameObject> Screen;  // outside it
  std::vector<Ref<GameObject>> Parts;
  int Authored = 0;
  std::function<void()> Closure;  // run-time: not a scene field
  // Only members listed here are carried over by Instantiate; a new field left out of it starts at
  // its default in each copy.
  static constexpr auto SceneFields = Fields(&Popup::Panel, &Popup::Screen, &Popup::Parts, &Popup::Authored);

  // Records what Panel led to at this moment, so a test can tell whether references were remapped
  // before Awake or only later.
  void Awake() override { panelAtAwake = Panel.Get(); }
  void Close() { ++_closes; }
  void Touch() { ++_touches; }
  int Closes() const { return _closes; }
  int Touches() const { return _touches; }
  GameObject* panelAtAwake = nullptr;

 private:
  int _closes = 0;
  int _touches = 0;
};

// Lists nothing, so nothing of it is copied: a reference it holds can never
// lead a copy back into the template.
class Unlisted : public ComponentOf<Unlisted> {
 public:
  Ref<GameObject> Target;
  int Value = 0;
};

// Member order matters: world has to exist before the objects, and tpl before panel, which is
// created as its child. screen stays outside the template as the target that must not be remapped.
struct TemplateCopy : ::testing::Test {
  World world;
  GameObject* screen = world.CreateObject("Screen");
  GameObject* tpl = world.CreateTemplate("Popup");
  GameObject* panel = world.CreateObject("Panel", tpl);
  Popup* popup = tpl->AddComponent<Popup>();

  void SetUp() override {
    world.SetScreenSize({1080, 1920});
    popup->Panel = panel;
    popup->Screen = screen;
    popup->Parts = {panel, screen};
    popup->Authored = 7;
    // Closure and the touch count get non-default values here, since a wrongly copied default
    // could not be noticed.
    popup->Closure = [] {};
    popup->Touch();
  }
  // Press and release each get a frame of their own, so a click costs two frames of world time.
  void Click(Vector2 at) {
    world.GetInput().QueuePress(at);
    world.Frame(kFrame);
    world.GetInput().QueueRelease(at);
    world.Frame(kFrame);
  }
};

TEST_F(TemplateCopy, SceneFieldsAreCarriedAndRemappedRunTimeStateStartsAtDefaults) {
  // Given a component, Instantiate copies its whole object and returns the matching component of
  // the copy.
  Popup* copy = world.Instantiate(popup);
  ASSERT_NE(copy, nullptr);
  GameObject* copiedPanel = copy->gameObject()->FindChild("Panel");
  EXPECT_EQ(copy->Panel.Get(), copiedPanel);
  EXPECT_EQ(copy->Screen.Get(), screen);
  // Remapping goes element by element: {panel, screen} becomes {copiedPanel, screen}, with the
  // outside reference kept as it is.
  EXPECT_EQ(copy->Parts, (std::vector<Ref<GameObject>>{copiedPanel, screen}));
  EXPECT_EQ(copy->Authored, 7);
  EXPECT_FALSE(copy->Closure) << "closures are run-time state";
  EXPECT_EQ(copy->Touches(), 0) << "private run-time state starts at its default";
  EXPECT_EQ(copy->panelAtAwake, copiedPanel) << "Awake sees the fields already remapped";
}

TEST_F(TemplateCopy, AFieldNotListedIsNotCopied) {
  auto* unlisted = tpl->AddComponent<Unlisted>();
  unlisted->Target = panel;
  unlisted->Value = 3;
  // Both members were set on the template, so an empty Target and a Value of 0 show that neither
  // was copied.
  auto* copy = world.Instantiate(tpl)->GetComponent<Unlisted>();
  EXPECT_FALSE(copy->Target) << "never a silent reference into the template";
  EXPECT_EQ(copy->Value, 0);
}

TEST_F(TemplateCopy, EngineComponentsCarryTheirOwnAndTheirBasesFields) {
  auto* box = tpl->AddComponent<BoxCollider2D>();
  box->IsTrigger = true;
  box->Size = {2, 3};
  box->SetEnabled(false);
  auto* image = tpl->AddComponent<Image>();
  image->Tint = {1, 0, 0, 1};
  image->RaycastTarget = false;
  image->SetFillAmount(0.25f);
  auto* toggle = tpl->AddComponent<Toggle>();
  toggle->SetIsOnWithoutNotify(true);
  // Only the child is switched off; its own active flag must travel with the copy, just as the
  // collider's enabled flag does.
  panel->SetActive(false);

  GameObject* copy = world.Instantiate(tpl);
  auto* box2 = copy->GetComponent<BoxCollider2D>();
  EXPECT_TRUE(box2->IsTrigger);
  EXPECT_EQ(box2->Size, (Vector2{2, 3}));
  EXPECT_FALSE(box2->Enabled());
  auto* image2 = copy->GetComponent<Image>();
  EXPECT_EQ(image2->Tint, (Color{1, 0, 0, 1}));
  EXPECT_FALSE(image2->RaycastTarget);
  EXPECT_FLOAT_EQ(image2->FillAmount(), 0.25f);
  EXPECT_TRUE(copy->GetComponent<Toggle>()->IsOn());
  EXPECT_FALSE(copy->FindChild("Panel")->ActiveSelf());
}

TEST_F(TemplateCopy, DrawingSoundAndButtonsCarryTheirFieldsAndPointAtTheCopysGraphics) {
  auto* sprite = tpl->AddComponent<SpriteRenderer>();
  sprite->Sprite = "tile";
  sprite->SortingLayer = 2;
  sprite->SortingOrder = 3;
  auto* text = panel->AddComponent<TextRenderer>();
  text->Alignment = TextAlignment::Left;
  text->BoxSize = {4, 1};
  text->SortingLayer = 5;
  auto* image = panel->AddComponent<Image>();
  image->Type = ImageType::Filled;
  image->Fill = FillMethod::Vertical;
  image->FillOrigin = 1;
  image->FillClockwise = false;
  auto* sound = tpl->AddComponent<AudioSource>();
  sound->Channel = AudioChannel::Music;
  sound->Clip = 4;
  sound->SetVolume(0.25f);
  auto* button = tpl->AddComponent<Button>();
  // The button sits on the template's root and the image on its child, so the reference crosses
  // objects inside the hierarchy and has to lead to the copied child's image.
  button->TargetGraphic = image;
  button->Colors.Pressed = {1, 0, 0, 1};
  auto* toggle = tpl->AddComponent<Toggle>();
  toggle->TargetGraphic = image;
  // Both toggle references name the same image, and both must arrive at the one copy of it.
  toggle->CheckGraphic = image;
  toggle->Colors.Disabled = {0, 1, 0, 1};

  GameObject* copy = world.Instantiate(tpl);
  GameObject* copiedPanel = copy->FindChild("Panel");
  auto* sprite2 = copy->GetComponent<SpriteRenderer>();
  EXPECT_EQ(sprite2->Sprite, "tile");
  EXPECT_EQ(sprite2->SortingLayer, 2);
  EXPECT_EQ(sprite2->SortingOrder, 3);
  auto* text2 = copiedPanel->GetComponent<TextRenderer>();
  EXPECT_EQ(text2->Alignment, TextAlignment::Left);
  EXPECT_EQ(text2->BoxSize, (Vector2{4, 1}));
  EXPECT_EQ(text2->SortingLayer, 5);
  auto* image2 = copiedPanel->GetComponent<Image>();
  EXPECT_EQ(image2->Type, ImageType::Filled);
  EXPECT_EQ(image2->Fill, FillMethod::Vertical);
  EXPECT_EQ(image2->FillOrigin, 1);
  EXPECT_FALSE(image2->FillClockwise);
  auto* sound2 = copy->GetComponent<AudioSource>();
  EXPECT_EQ(sound2->Channel, AudioChannel::Music);
  EXPECT_EQ(sound2->Clip, 4);
  EXPECT_FLOAT_EQ(sound2->Volume(), 0.25f);
  auto* button2 = copy->GetComponent<Button>();
  EXPECT_EQ(button2->TargetGraphic.Get(), image2) << "the copy tints its own graphic";
  EXPECT_EQ(button2->Colors.Pressed, (Color{1, 0, 0, 1}));
  auto* toggle2 = copy->GetComponent<Toggle>();
  EXPECT_EQ(toggle2->TargetGraphic.Get(), image2);
  EXPECT_EQ(toggle2->CheckGraphic.Get(), image2);
  EXPECT_EQ(toggle2->Colors.Disabled, (Color{0, 1, 0, 1}));
}

TEST_F(TemplateCopy, PersistentClickWiringGoesWithTheCopyRunTimeWiringDoesNot) {
  GameObject* canvas = world.CreateObject("Canvas");
  canvas->AddComponent<Canvas>();
  canvas->AddComponent<UIRect>()->Fill();
  // Has the same type as the template's popup but lies outside the hierarchy, so a copy's listener
  // must keep calling this very object. SetUp touches only popup, so its count starts at 0.
  auto* controller = screen->AddComponent<Popup>();  // outside the template

  tpl->AddComponent<UIRect>()->Fill();
  panel->AddComponent<UIRect>()->SizeDelta = {300, 300};
  panel->AddComponent<Image>();
  auto* close = panel->AddComponent<Button>();
  close->OnClick.AddPersistent<&Popup::Close>(popup);       // the popup's own close
  close->OnClick.AddPersistent<&Popup::Touch>(controller);  // something outside
  int runTimeCalls = 0;
  close->OnClick.Add([&] { ++runTimeCalls; });

  Popup* first = world.Instantiate(popup, canvas);
  Popup* second = world.Instantiate(popup, canvas);
  // Both copies fill the same canvas; switching one off leaves a single button to take the click.
  second->gameObject()->SetActive(false);
  // The middle of the 1080 x 1920 screen, where the 300 x 300 panel lies. The first copy's button
  // calls Close on its own popup and Touch on the controller.
  Click({540, 960});
  EXPECT_EQ(first->Closes(), 1);
  EXPECT_EQ(second->Closes(), 0);
  EXPECT_EQ(popup->Closes(), 0) << "the template is not wired to its copies";
  EXPECT_EQ(controller->Touches(), 1);
  EXPECT_EQ(runTimeCalls, 0);

  // A persistent listener whose target is gone is skipped.
  first->gameObject()->SetActive(false);
  second->gameObject()->SetActive(true);
  // Destroys only the Popup component; its object and button stay and can still be clicked. The
  // frame that follows lets the destruction take effect before the click.
  world.Destroy(second);
  world.Frame(kFrame);
  Click({540, 960});
  // The Close listener has lost its target, yet the Touch listener added after it still runs,
  // taking the count from 1 to 2.
  EXPECT_EQ(controller->Touches(), 2);
}

}  // namespace
}  // namespace Engine
