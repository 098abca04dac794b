/*
 * Checks the draw commands that a tree of UI objects turns into: their rectangles, texture areas,
 * colours and order. A scene owns a world with one canvas; a test adds elements to it, builds, and
 * reads the resulting list, which the next build replaces. Changes to components show up in the
 * next build without a frame in between, while queued pointer input needs a world frame first.
 * Rectangles in the list are in screen pixels with y running down from the top. The label tests
 * also count layouts and lookups, to show when a label's layout is reused.
 */
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/render/draw_list_builder.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_rect.h"

namespace Engine {
namespace {

// A 540 x 960 screen under a canvas laid out for 1080 x 1920: scale 0.5.
struct UiScene {
  World world;
  NullRenderBackend backend;
  SpriteRegistry sprites;
  // Members are initialised in the order they are declared, so the backend has to stand above the
  // text system, and the sprites and the text above the builder that refers to them.
  TextSystem text{backend, DefaultFont()};
  DrawListBuilder builder{sprites, text};
  DrawList list;
  GameObject* canvas = nullptr;

  UiScene() {
    world.SetScreenSize({540, 960});
    canvas = world.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<UIRect>()->Fill();
    Engine::Sprite square;
    square.Texture = 3;
    // An origin away from (0, 0) makes a source rectangle that forgets the sprite's offset in its
    // texture fail the tests.
    square.Rect = {10, 20, 64, 64};
    sprites.Register("square", square);
    Engine::Sprite framed = square;
    // Same texture area as the plain sprite; the 8 texel border on each side is what a sliced
    // image needs.
    framed.Border = {8, 8, 8, 8};
    sprites.Register("framed", framed);
  }
  // An element of 400 x 200 reference pixels centred on the screen: 200 x 100
  // pixels at (170, 430).
  template <class G = Image>
  G* Element(const char* name, GameObject* parent = nullptr) {
    // Without a parent the element goes directly under the canvas. Elements under one parent are
    // drawn in the order they were created, which is why tests can index the commands.
    GameObject* o = world.CreateObject(name, parent ? parent : canvas);
    o->AddComponent<UIRect>()->SizeDelta = {400, 200};
    return o->AddComponent<G>();
  }
  // The reference points at the scene's own list, so a caller that needs the commands after
  // another Build has to copy them.
  const DrawList& Build() {
    builder.Build(world, world.ScreenSize(), list);
    return list;
  }
  // Queued presses, moves and releases take effect on the buttons through this step, so call it
  // after queueing and before Build.
  void Frame() { world.Frame(1.0 / 60); }
};
// The scene is a base class here so that tests use its members directly, and a type of its own so
// that a test can also make several independent scenes.
struct UiDrawTest : ::testing::Test, UiScene {};

TEST_F(UiDrawTest, ImagesDrawTheirSpriteOrAPlainRectangleOfTheirColour) {
  Element("Plain")->Tint = {1, 0, 0, 1};
  Element("Sprite")->Sprite = "square";
  Build();
  ASSERT_EQ(list.commands.size(), 2u);
  EXPECT_EQ(list.commands[0].texture, kNoTexture);
  EXPECT_EQ(list.commands[0].color, (Rgba8{255, 0, 0, 255}));
  EXPECT_EQ(list.commands[0].dst, (Rect{170, 430, 200, 100}));
  EXPECT_EQ(list.commands[1].texture, 3u);
  EXPECT_EQ(list.commands[1].src, (Rect{10, 20, 64, 64}));
}

TEST_F(UiDrawTest, PreserveAspectFitsTheSpriteInsideByThePivot) {
  Image* centred = Element("Centred");
  centred->Sprite = "square";
  centred->PreserveAspect = true;
  Image* left = Element("Left");
  left->Sprite = "square";
  left->PreserveAspect = true;
  left->gameObject()->GetComponent<UIRect>()->Pivot = {0, 0.5f};
  // With the pivot on the left edge, the position has to move left by half the width, 400 / 2 =
  // 200, to keep the same rectangle.
  left->gameObject()->GetComponent<UIRect>()->AnchoredPosition = {-200, 0};  // the same rectangle as before
  Image* low = Element("Low");
  low->Sprite = "square";
  low->PreserveAspect = true;
  UIRect* tall = low->gameObject()->GetComponent<UIRect>();
  tall->SizeDelta = {200, 400};  // 100 x 200 pixels at (220, 380)
  tall->Pivot = {0.5f, 0};
  tall->AnchoredPosition = {0, -200};  // the same rectangle, placed by its bottom
  Build();
  // The square sprite shrinks to 100 x 100 and the pivot shares out the space left over: 170 +
  // (200 - 100) * 0.5 = 220 here, 170 with the pivot at 0. For the tall one, pivot y 0 means the
  // bottom, and as y runs down that is 380 + 100 = 480.
  EXPECT_EQ(list.commands[0].dst, (Rect{220, 430, 100, 100}));
  EXPECT_EQ(list.commands[1].dst, (Rect{170, 430, 100, 100}));
  EXPECT_EQ(list.commands[2].dst, (Rect{220, 480, 100, 100})) << "kept at the bottom of its rectangle";
}

TEST_F(UiDrawTest, FilledImagesShowTheirFillAmount) {
  // Straight fills crop both rectangles and leave the fill fields at 0 and 1. A quarter from the
  // right is 200 * 0.25 = 50 pixels at 170 + 150 = 320, and 16 of 64 texels at 10 + 48 = 58.
  // Radial fills keep both rectangles whole and pass the start as a fraction of a turn from 12
  // o'clock, with a negative amount for anticlockwise.
  struct Case {
    FillMethod method;
    int origin;
    bool clockwise;
    Rect dst, src;
    float fillStart, fillAmount;
  } cases[] = {
      {FillMethod::Horizontal, 0, true, {170, 430, 50, 100}, {10, 20, 16, 64}, 0, 1},
      {FillMethod::Horizontal, 1, true, {320, 430, 50, 100}, {58, 20, 16, 64}, 0, 1},
      {FillMethod::Vertical, 0, true, {170, 505, 200, 25}, {10, 68, 64, 16}, 0, 1},  // the bottom quarter
      {FillMethod::Vertical, 1, true, {170, 430, 200, 25}, {10, 20, 64, 16}, 0, 1},
      {FillMethod::Radial360, 0, true, {170, 430, 200, 100}, {10, 20, 64, 64}, 0.5f, 0.25f},  // from 6 o'clock
      {FillMethod::Radial360, 2, false, {170, 430, 200, 100}, {10, 20, 64, 64}, 0, -0.25f},   // from 12, backwards
  };
  for (const Case& c : cases) {
    // A new world for each case keeps the list down to one command, while the fixture's builder
    // and its registered sprites are shared.
    World w;
    w.SetScreenSize({540, 960});
    GameObject* root = w.CreateObject("Canvas");
    // This canvas has no UIRect, and the element is still placed against the whole screen.
    root->AddComponent<Canvas>();
    GameObject* o = w.CreateObject("Bar", root);
    o->AddComponent<UIRect>()->SizeDelta = {400, 200};
    auto* image = o->AddComponent<Image>();
    image->Sprite = "square";
    image->Type = ImageType::Filled;
    image->Fill = c.method;
    image->FillOrigin = c.origin;
    image->FillClockwise = c.clockwise;
    image->SetFillAmount(0.25f);
    builder.Build(w, w.ScreenSize(), list);
    ASSERT_EQ(list.commands.size(), 1u);
    const DrawCommand& d = list.commands[0];
    EXPECT_EQ(d.dst, c.dst) << static_cast<int>(c.method) << " origin " << c.origin;
    EXPECT_EQ(d.src, c.src) << static_cast<int>(c.method) << " origin " << c.origin;
    EXPECT_FLOAT_EQ(d.fillStart, c.fillStart);
    EXPECT_FLOAT_EQ(d.fillAmount, c.fillAmount);

    image->SetFillAmount(0);
    builder.Build(w, w.ScreenSize(), list);
    EXPECT_TRUE(list.commands.empty()) << "nothing left to show";
    image->SetFillAmount(0.25f);
    image->Type = ImageType::Simple;
    builder.Build(w, w.ScreenSize(), list);
    EXPECT_EQ(list.commands[0].dst, (Rect{170, 430, 200, 100})) << "the fill only counts when filled";
  }
}

TEST_F(UiDrawTest, SlicedImagesKeepTheirBorderAndStretchTheMiddle) {
  Image* panel = Element("Panel");
  panel->Sprite = "framed";
  panel->Type = ImageType::Sliced;
  Build();
  // Three rows of three, from the top left: command 0 is the first corner, 4 the middle and 8 the
  // last corner. The middle is what the borders leave, 200 - 2 * 4 = 192 by 100 - 2 * 4 = 92
  // pixels, from 64 - 2 * 8 = 48 texels.
  ASSERT_EQ(list.commands.size(), 9u);
  // 8 texels of border at 100 pixels per unit and canvas scale 0.5: 4 pixels.
  EXPECT_EQ(list.commands[0].dst, (Rect{170, 430, 4, 4}));
  EXPECT_EQ(list.commands[0].src, (Rect{10, 20, 8, 8}));
  EXPECT_EQ(list.commands[4].dst, (Rect{174, 434, 192, 92}));
  EXPECT_EQ(list.commands[4].src, (Rect{18, 28, 48, 48}));
  EXPECT_EQ(list.commands[8].dst, (Rect{366, 526, 4, 4}));
}

TEST_F(UiDrawTest, OpacityGroupsMultiplyDownTheirSubtree) {
  struct Case {
    float outer, inner;
    bool ignoreParent;
    int want;
  } cases[] = {
      {1, 1, false, 255}, {0.5f, 1, false, 128}, {0.5f, 0.5f, false, 64}, {0.5f, 0.5f, true, 128}, {0, 1, true, 255}};
  // The product is rounded to a byte: 0.5 * 0.5 * 255 = 63.75 gives 64. In the last case the outer
  // alpha is 0 and the inner group ignores it, so a transparent group cannot simply cut off its
  // whole subtree.
  for (const Case& c : cases) {
    World w;
    w.SetScreenSize({540, 960});
    GameObject* root = w.CreateObject("Canvas");
    root->AddComponent<Canvas>();
    GameObject* outer = w.CreateObject("Outer", root);
    outer->AddComponent<CanvasGroup>()->Alpha = c.outer;
    GameObject* inner = w.CreateObject("Inner", outer);
    auto* group = inner->AddComponent<CanvasGroup>();
    group->Alpha = c.inner;
    group->IgnoreParentGroups = c.ignoreParent;
    inner->AddComponent<UIRect>();
    inner->AddComponent<Image>();
    builder.Build(w, w.ScreenSize(), list);
    ASSERT_EQ(list.commands.size(), 1u);
    EXPECT_EQ(list.commands[0].color.a, c.want) << c.outer << " " << c.inner << " " << c.ignoreParent;
  }
}

TEST_F(UiDrawTest, HiddenElementsAndTheirChildrenAreNotDrawn) {
  Image* off = Element("Off");
  Element("Child of off", off->gameObject());
  off->gameObject()->SetActive(false);
  Element("Disabled")->SetEnabled(false);
  Element("Invisible")->Tint = {1, 1, 1, 0};
  Element("Shown");
  Image* inNested = Element("In a nested canvas that is off", Element("Nested")->gameObject());
  // The canvas sits on the parent, which has an image of its own; turning the canvas off hides
  // that image as well as the child.
  inNested->gameObject()->Parent()->AddComponent<Canvas>()->SetEnabled(false);
  Image* underDisabled = Element("Under a disabled image", Element("Disabled parent")->gameObject());
  // Disabling the image component hides that one image and leaves its children drawn, unlike
  // SetActive(false) on the object above.
  underDisabled->gameObject()->Parent()->GetComponent<Image>()->SetEnabled(false);
  Build();
  EXPECT_EQ(list.commands.size(), 2u) << "the shown image and the child of the disabled one";
}

TEST_F(UiDrawTest, ButtonsLookPressedWhileHeldOverThemAndDimmedWhenDisabled) {
  Image* image = Element("Button");
  image->Tint = {1, 0.5f, 0, 1};
  auto* button = image->gameObject()->AddComponent<Button>();
  Frame();
  // Builds anew on each call, so it shows the state at that moment; at(0) throws if nothing was
  // drawn.
  auto tint = [&] { return Build().commands.at(0).color; };
  EXPECT_EQ(tint(), (Rgba8{255, 128, 0, 255})) << "normal";

  // (270, 480) is the middle of the screen and of the button; (10, 10), used below, lies outside
  // it.
  world.GetInput().QueuePress({270, 480});
  Frame();
  EXPECT_EQ(tint(), (Rgba8{200, 100, 0, 255})) << "pressed: times 0.784";
  // Leaving the button drops the pressed look but not the press itself: coming back without a new
  // press darkens it again.
  world.GetInput().QueueMove({10, 10});
  Frame();
  EXPECT_EQ(tint(), (Rgba8{255, 128, 0, 255})) << "held, but moved off it";
  world.GetInput().QueueMove({270, 480});
  Frame();
  EXPECT_EQ(tint(), (Rgba8{200, 100, 0, 255})) << "back over it";
  world.GetInput().QueueRelease({270, 480});
  Frame();
  EXPECT_EQ(tint(), (Rgba8{255, 128, 0, 255})) << "released";

  // No frame runs before the next check, so the look has to follow Interactable at build time. The
  // colour is the pressed one and the alpha is halved.
  button->Interactable = false;
  EXPECT_EQ(tint(), (Rgba8{200, 100, 0, 128})) << "disabled";
  button->Interactable = true;
  // The group is on the canvas, above the button, and wins although the button itself is
  // interactable again.
  canvas->AddComponent<CanvasGroup>()->Interactable = false;
  EXPECT_EQ(tint(), (Rgba8{200, 100, 0, 128})) << "in a group that is not interactable";
}

TEST_F(UiDrawTest, APressThatStartedElsewhereDoesNotPressTheButton) {
  Element("Button")->gameObject()->AddComponent<Button>();
  world.GetInput().QueuePress({10, 10});
  Frame();
  // The pointer is now held over the button, but the press began outside it, so the white tint has
  // to stay unchanged.
  world.GetInput().QueueMove({270, 480});
  Frame();
  EXPECT_EQ(Build().commands.at(0).color, (Rgba8{255, 255, 255, 255}));
}

TEST_F(UiDrawTest, TogglesShowTheirCheckGraphicOnlyWhileOn) {
  Image* background = Element("Toggle");
  auto* toggle = background->gameObject()->AddComponent<Toggle>();
  Image* check = Element("Check", background->gameObject());
  toggle->CheckGraphic = check;
  Build();
  EXPECT_EQ(list.commands.size(), 1u) << "off: the background only";
  // The check's own enabled state is not touched; the toggle alone decides whether it is drawn.
  toggle->SetIsOn(true);
  Build();
  EXPECT_EQ(list.commands.size(), 2u);
}

TEST_F(UiDrawTest, LabelsDrawTheirTextInsideTheirRectangle) {
  Label* label = Element<Label>("Score");
  label->Text = "1073741824";
  label->FontSize = 200;  // far too large for 400 reference pixels: it shrinks
  label->Tint = {0, 0, 1, 1};
  Build();
  // One command for each of the ten digits. The text shrinks rather than losing glyphs, and the
  // bounds below allow half a pixel of overhang.
  ASSERT_EQ(list.commands.size(), 10u);
  for (const DrawCommand& c : list.commands) {
    EXPECT_GE(c.dst.x, 170 - 0.5f);
    EXPECT_LE(c.dst.x + c.dst.w, 370 + 0.5f);
    EXPECT_GE(c.dst.y, 430 - 0.5f);
    EXPECT_LE(c.dst.y + c.dst.h, 530 + 0.5f);
    EXPECT_EQ(c.color, (Rgba8{0, 0, 255, 255}));
  }
}

// A label drawn as it was last frame keeps its layout without looking it up;
// whatever reshapes it (its text, size, alignment, box or the canvas's scale)
// lays it out again, and it then draws as a label drawn first that way.
TEST_F(UiDrawTest, LabelsKeepTheirLayoutUntilTheyChange) {
  struct Change {
    const char* what;
    // A plain function pointer is enough because the lambdas in the table capture nothing.
    void (*apply)(Label&, World&);
    bool reshapes;
  };
  const Change changes[] = {
      {"nothing", [](Label&, World&) {}, false},
      {"its colour",
       [](Label& l, World&) {
         l.Tint = {1, 0, 0, 1};
       },
       false},
      {"its place",
       [](Label& l, World&) {
         l.gameObject()->GetComponent<UIRect>()->AnchoredPosition = {30, 40};
       },
       false},
      {"its text", [](Label& l, World&) { l.Text = "2049"; }, true},
      {"its size", [](Label& l, World&) { l.FontSize = 60; }, true},
      {"its alignment", [](Label& l, World&) { l.Align = TextAlign::Left; }, true},
      {"its box",
       [](Label& l, World&) {
         l.gameObject()->GetComponent<UIRect>()->SizeDelta = {300, 200};
       },
       true},
      {"the canvas's scale",
       [](Label&, World& w) {
         w.SetScreenSize({720, 1280});
       },
       true},
  };
  for (const Change& change : changes) {
    UiScene kept;
    Label* label = kept.Element<Label>("Score");
    label->Text = "2048";
    label->FontSize = 80;
    kept.Build();
    // The first build makes the layout and the second must reuse it, so the count is still 1 and
    // the counters read next are those of a settled label.
    kept.Build();
    const long long layouts = kept.text.LayoutsMade(), lookups = kept.text.LayoutLookups();
    ASSERT_EQ(layouts, 1) << change.what;
    change.apply(*label, kept.world);
    const std::vector<DrawCommand> drawn = kept.Build().commands;
    // A reshaping change costs exactly one lookup and one new layout. Any other change costs
    // neither: the label does not even ask for its layout, and moving or tinting applies to the
    // one it holds.
    EXPECT_EQ(kept.text.LayoutsMade(), layouts + (change.reshapes ? 1 : 0)) << change.what;
    EXPECT_EQ(kept.text.LayoutLookups(), lookups + (change.reshapes ? 1 : 0)) << change.what;

    // The same label drawn for the first time as it is now (where its glyphs
    // sit in the atlas depends on what was drawn before, so not compared).
    UiScene fresh;
    // The canvas scale follows from the screen size, so the twin needs the same one: 720 / 1080
    // and 1280 / 1920 both give 2/3.
    fresh.world.SetScreenSize(kept.world.ScreenSize());
    Label* twin = fresh.Element<Label>("Score");
    twin->Text = label->Text;
    twin->FontSize = label->FontSize;
    twin->Align = label->Align;
    twin->Tint = label->Tint;
    // The twin copies what the changes in the table can touch. A new change to another property
    // needs a line here too, or the two labels will differ.
    const UIRect& rect = *label->gameObject()->GetComponent<UIRect>();
    UIRect& twinRect = *twin->gameObject()->GetComponent<UIRect>();
    twinRect.SizeDelta = rect.SizeDelta;
    twinRect.AnchoredPosition = rect.AnchoredPosition;
    const std::vector<DrawCommand>& expected = fresh.Build().commands;
    ASSERT_EQ(drawn.size(), expected.size()) << change.what;
    for (std::size_t i = 0; i < drawn.size(); ++i) {
      EXPECT_EQ(drawn[i].dst, expected[i].dst) << change.what << ", glyph " << i;
      EXPECT_EQ(drawn[i].color, expected[i].color) << change.what << ", glyph " << i;
    }
  }
}

}  // namespace
}  // namespace Engine
