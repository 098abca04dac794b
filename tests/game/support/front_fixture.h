#pragma once
// The game's front as it runs, without the app: a world whose first scene is
// the real one (the shipped configuration, an in-memory store for the
// settings, a recording device, a data folder of its own), booted into the
// menu or a saved run, with taps, keys and restarts as a player makes them.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "content/first_scene.h"
#include "content/scene_registry.h"
#include "engine/backend/device.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/files/stored_settings.h"
#include "engine/input/input.h"
#include "engine/ui/ui_rect.h"
#include "game/framework/audio_player.h"
#include "game/framework/player_prefs.h"
#include "game/framework/scene_manager.h"
#include "game/screens/startup.h"
#include "game/services/config_loader.h"
#include "game/services/g.h"
#include "game/services/leaderboard_service.h"
#include "game/services/profile_service.h"
#include "stand_ins/games/games_services.h"
#include "support/started_services.h"

namespace FrontTests {

constexpr double kFrame = 1.0 / 60.0;
// The clip ids of the table the first scene is given.
constexpr int kButtonClip = 1, kBackgroundClip = 2;

// Games services that count what they are asked and answer at once.
class CountingGames final : public Sdk::GamesServices {
 public:
  bool SignedIn = false;
  bool Accept = false;  // what a sign-in answers
  int SignIns = 0;
  std::vector<std::string> Shown;  // leaderboards asked to be shown
  void Authenticate(std::function<void(bool)> done) override {
    ++SignIns;
    SignedIn = Accept;
    if (done) done(Accept);
  }
  bool IsAuthenticated() const override { return SignedIn; }
  void ReportScore(int64_t, const std::string&, std::function<void(bool)> done) override {
    if (done) done(SignedIn);
  }
  void LoadScores(const std::string&, std::function<void(std::vector<Sdk::ScoreEntry>)> done) override {
    if (done) done({});
  }
  void ShowLeaderboardUI(const std::string& id) override { Shown.push_back(id); }
};

class FrontFixture : public ::testing::Test {
 protected:
  FrontFixture() {
    Engine::Log::Clear();
    Vesk::PlayerPrefs::Use(&settings);
    startProcess();
  }
  ~FrontFixture() override {
    endProcess();
    Vesk::PlayerPrefs::Use(nullptr);
  }

  // As a new process on the same data folder and stored settings would start.
  void Restart() {
    endProcess();
    startProcess();
  }

  // Loads the first scene and runs it until it hands over to a screen; once
  // the services have started, and before any screen starts, `started` runs.
  void Boot(const std::function<void()>& started = {}) {
    world->LoadScene(Content::kFirstScene);
    bool told = false;
    for (int frame = 0; frame < 600; ++frame) {
      world->Frame(kFrame);
      const auto* startup = world->FindObjectOfType<Scenes::Startup>();
      if (!told && startup && startup->IsInitFinish()) {
        told = true;
        if (started) started();
      }
      const std::string& scene = world->ActiveSceneName();
      if (scene == "Menu" || scene == "Gameplay") {
        world->Frame(kFrame);  // the screen's first frame: it has started
        return;
      }
    }
    FAIL() << "the first scene never handed over to a screen";
  }
  // Boots with a leaderboard service over `games` in place of G's own.
  void BootWithLeaderboard(CountingGames& games) {
    Boot([&] { leaderboard.emplace(std::make_unique<Vesk::LeaderboardService>(games)); });
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) world->Frame(kFrame);
  }
  void Advance(double seconds) { Frames(static_cast<int>(std::lround(seconds / kFrame))); }

  // The active interface element with this name, or null.
  Engine::UIRect* Element(const std::string& name) const {
    for (Engine::UIRect* rect : world->FindObjectsOfType<Engine::UIRect>())
      if (rect->Name() == name) return rect;
    return nullptr;
  }
  // A press and a release on the named element, over two frames.
  bool Click(const std::string& name) {
    Engine::UIRect* rect = Element(name);
    if (!rect) return false;
    const Engine::Vector2 centre = rect->GetScreenRect().Center();
    world->GetInput().QueuePress(centre);
    world->Frame(kFrame);
    world->GetInput().QueueRelease(centre);
    world->Frame(kFrame);
    return true;
  }
  // The key goes down in the next frame, which runs now, and up after it.
  void PressKey(Engine::Key key) {
    world->GetInput().QueueKeyDown(key);
    world->Frame(kFrame);
    world->GetInput().QueueKeyUp(key);
  }

  Vesk::SceneManager& Manager() const { return *world->FindObjectOfType<Vesk::SceneManager>(); }
  Vesk::AudioPlayer& Audio() const { return *world->FindObjectOfType<Vesk::AudioPlayer>(); }
  Vesk::ProfileService& Profile() const { return *G::ProfileService(); }
  std::vector<std::string> Popups() const { return Manager().OpenPopups(); }
  // Click sounds asked for since the world began.
  int ClickSounds() const {
    int n = 0;
    for (const Engine::AudioCommand& c : world->AudioCommands())
      n += c.Kind == Engine::AudioCommand::Type::PlayClip && c.Clip == kButtonClip;
    return n;
  }

  static const Vesk::GameConfig& Config() {
    static const Vesk::GameConfig config = Vesk::LoadGameConfig(Vesk::DefaultAssetDir()).Value();
    return config;
  }
  static const Vesk::ThemeConfig& Themes() {
    static const Vesk::ThemeConfig themes = Vesk::LoadThemeConfig(Vesk::DefaultAssetDir()).Value();
    return themes;
  }

  TestSupport::DataFolder data;
  Engine::InMemorySettings settings;
  Engine::RecordingDevice device;
  std::unique_ptr<Engine::World> world;
  std::optional<G::Override<Vesk::LeaderboardService>> leaderboard;

 private:
  void startProcess() {
    Vesk::SceneManager::ResetForTests();
    Vesk::AudioPlayer::ResetForTests();
    world = std::make_unique<Engine::World>();
    world->SetScreenSize({1080, 1920});
    Content::FirstSceneData first;
    first.Config = Config();
    first.ThemeConfig = Themes();
    first.Settings = &settings;
    first.Device = &device;
    first.Clips = {{kButtonClip, "button"}, {kBackgroundClip, "background"}};
    Content::RegisterFirstScene(*world, std::move(first));
    Content::RegisterScenes(*world);
  }
  void endProcess() {
    world.reset();
    leaderboard.reset();
    G::Reset();
    Vesk::SceneManager::ResetForTests();
    Vesk::AudioPlayer::ResetForTests();
  }
};

}  // namespace FrontTests
