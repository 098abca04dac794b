#pragma once
// A world whose first scene holds the screen and popup manager with small
// popup templates, two screens to move between, and one journal that every
// screen and popup writes its lifecycle into.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "content/screen_framework.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_rect.h"
#include "game/framework/bot_to_top_animation.h"
#include "game/framework/controller.h"
#include "game/framework/scene_animation.h"
#include "game/framework/scene_manager.h"
#include "game/framework/zoom_animation.h"

namespace FrameworkTests {

using Engine::GameObject;
using Engine::Ref;
using Engine::World;

constexpr double kFrame = 1.0 / 60.0;

// Where the controllers below write; set by the fixture.
inline std::vector<std::string>* gJournal = nullptr;

inline void Note(const std::string& line) {
  if (gJournal) gJournal->push_back(line);
}

// The popup's own name: its object carries the template's name plus "(Clone)".
inline std::string PopupName(const Engine::Component& c) {
  std::string name = c.gameObject()->Name();
  const std::string clone = "(Clone)";
  if (name.size() > clone.size() && name.ends_with(clone)) name.resize(name.size() - clone.size());
  return name;
}

// A popup argument record.
struct Greeting : Vesk::Data {
  explicit Greeting(std::string text) : Text(std::move(text)) {}
  std::string Text;
};
struct OtherRecord : Vesk::Data {};

class JournalPopup : public Engine::ComponentOf<JournalPopup, Vesk::Controller> {
 public:
  void OnActived(Vesk::DataPtr data) override {
    ++Openings;
    Note(PopupName(*this) + ".OnActived" + Describe(data));
  }
  void OnShown(Vesk::DataPtr data) override { Note(PopupName(*this) + ".OnShown" + Describe(data)); }
  void OnHidden() override {
    Note(PopupName(*this) + ".OnHidden" + (gameObject()->ActiveSelf() ? "" : " (inactive!)"));
  }
  void OnDeactived() override {
    Note(PopupName(*this) + ".OnDeactived" + (gameObject()->ActiveSelf() ? " (active!)" : ""));
  }

  // The close button's click, wired in the template: closes the top popup.
  // Noted under the object's own name, so a call on the template shows.
  void PressClose() {
    Note(gameObject()->Name() + ".PressClose");
    if (Vesk::SceneManager* manager = Vesk::SceneManager::Instance()) manager->Close(false);
  }

  // Run-time state, kept by the instance between openings.
  int Openings = 0;

 private:
  static std::string Describe(const Vesk::DataPtr& data) {
    if (!data) return "";
    auto greeting = Vesk::As<Greeting>(data);
    return greeting ? "(" + greeting->Text + ")" : "(not mine)";
  }
};

class JournalScreen : public Engine::ComponentOf<JournalScreen, Vesk::Controller> {
 public:
  std::string Screen;
  std::string SceneName() const override { return Screen; }
  void OnActived(Vesk::DataPtr data) override { Note(Screen + ".OnActived" + (data ? "(record!)" : "")); }
  void OnShown(Vesk::DataPtr data) override { Note(Screen + ".OnShown" + (data ? "(record!)" : "")); }
  void OnHidden() override { Note(Screen + ".OnHidden"); }
  void OnDeactived() override { Note(Screen + ".OnDeactived"); }
};

enum class Transition { None, Base, Zoom, BotToTop };

struct PopupSpec {
  std::string Name;
  Transition Kind = Transition::None;
};

// A popup template: a backdrop at 0.6 opacity and a panel with a close button.
inline Vesk::Controller* MakePopupTemplate(World& w, const PopupSpec& spec) {
  GameObject* root = w.CreateTemplate(spec.Name);
  root->AddComponent<Engine::UIRect>()->Fill();
  auto* popup = root->AddComponent<JournalPopup>();

  GameObject* background = w.CreateObject("Background", root);
  background->AddComponent<Engine::UIRect>()->Fill();
  auto* backdrop = background->AddComponent<Engine::CanvasGroup>();
  backdrop->Alpha = 0.6f;
  background->AddComponent<Engine::Image>()->Tint = {0, 0, 0, 1};

  GameObject* panelObject = w.CreateObject("Panel", root);
  auto* panelRect = panelObject->AddComponent<Engine::UIRect>();
  panelRect->SizeDelta = {800, 600};
  panelObject->transform().SetLocalPosition({0, 40, 0});
  auto* panel = panelObject->AddComponent<Engine::CanvasGroup>();
  panelObject->AddComponent<Engine::Image>();
  GameObject* close = w.CreateObject(spec.Name + "CloseBtn", panelObject);
  close->AddComponent<Engine::UIRect>()->SizeDelta = {200, 100};
  close->AddComponent<Engine::Image>();
  close->AddComponent<Engine::Button>()->OnClick.AddPersistent<&JournalPopup::PressClose>(popup);

  switch (spec.Kind) {
    case Transition::None:
      break;
    case Transition::Base:
      popup->SceneAnimation = root->AddComponent<Vesk::SceneAnimation>();
      break;
    case Transition::Zoom: {
      auto* zoom = root->AddComponent<Vesk::ZoomAnimation>();
      zoom->Background = backdrop;
      zoom->Panel = panel;
      popup->SceneAnimation = zoom;
      break;
    }
    case Transition::BotToTop: {
      auto* slide = root->AddComponent<Vesk::BotToTopAnimation>();
      slide->Background = backdrop;
      slide->Panel = panel;
      popup->SceneAnimation = slide;
      break;
    }
  }
  return popup;
}

inline const std::vector<PopupSpec>& DefaultPopups() {
  static const std::vector<PopupSpec> popups{{"Pause", Transition::None},
                                             {"Theme", Transition::None},
                                             {"Messagebox", Transition::Base},
                                             {"GameOver", Transition::Zoom},
                                             {"Continue", Transition::BotToTop}};
  return popups;
}

inline void BuildJournalScreen(World& w, const std::string& name) {
  GameObject* canvas = w.CreateObject(name + "Canvas");
  canvas->AddComponent<Engine::Canvas>();
  canvas->AddComponent<Engine::UIRect>()->Fill();
  // A root object without a controller comes first: the manager takes the
  // first one that has one.
  w.CreateObject("Camera");
  w.CreateObject(name)->AddComponent<JournalScreen>()->Screen = name;
}

class FrameworkFixture : public ::testing::Test {
 protected:
  explicit FrameworkFixture(std::vector<PopupSpec> popups = DefaultPopups()) : _popups(std::move(popups)) {
    Engine::Log::Clear();
    Vesk::SceneManager::ResetForTests();
    gJournal = &journal;
    world.RegisterScene("Boot", [this](World& w) {
      std::vector<Ref<Vesk::Controller>> templates;
      for (const PopupSpec& spec : _popups) templates.emplace_back(MakePopupTemplate(w, spec));
      manager = Content::BuildSceneManager(w, std::move(templates));
    });
    world.RegisterScene("Gameplay", [](World& w) { BuildJournalScreen(w, "Gameplay"); });
    world.RegisterScene("Menu", [](World& w) { BuildJournalScreen(w, "Menu"); });
  }
  ~FrameworkFixture() override {
    gJournal = nullptr;
    Vesk::SceneManager::ResetForTests();
  }

  // Loads the first scene and then `screen`, if any, and forgets what they wrote.
  void Boot(const std::string& screen = "") {
    ASSERT_EQ(manager, nullptr) << "one first scene per world";
    world.LoadScene("Boot");
    world.Frame(kFrame);
    if (!screen.empty()) {
      world.LoadScene(screen);
      world.Frame(kFrame);
    }
    journal.clear();
  }
  // Frames of 1/60 s until `seconds` of real time have passed.
  void Advance(double seconds) {
    const int frames = static_cast<int>(std::lround(seconds / kFrame));
    for (int i = 0; i < frames; ++i) world.Frame(kFrame);
  }
  JournalPopup* Instance(const std::string& name) const {
    return dynamic_cast<JournalPopup*>(manager->FindPopup(name));
  }
  // The open pause popup's close button, and a count of its clicks.
  Engine::Button* PauseCloseButton(int& clicks) {
    manager->Popup("Pause", false);
    auto* button =
        Instance("Pause")->gameObject()->FindChild("Panel")->FindChild("PauseCloseBtn")->GetComponent<Engine::Button>();
    button->OnClick.Add([&clicks] { ++clicks; });
    return button;
  }
  // Presses and releases the named active element over two frames.
  bool Click(const std::string& name) {
    for (Engine::UIRect* rect : world.FindObjectsOfType<Engine::UIRect>()) {
      if (rect->Name() != name) continue;
      const Engine::Vector2 centre = rect->GetScreenRect().Center();
      world.GetInput().QueuePress(centre);
      world.Frame(kFrame);
      world.GetInput().QueueRelease(centre);
      world.Frame(kFrame);
      return true;
    }
    return false;
  }

  World world;
  std::vector<std::string> journal;
  Vesk::SceneManager* manager = nullptr;

 private:
  std::vector<PopupSpec> _popups;
};

}  // namespace FrameworkTests
