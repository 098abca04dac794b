// The profile service, started through G.Init on a real data folder: what it
// writes and when, how it copes with a damaged save file or a failing disk,
// and that nothing can change the profile before it is loaded.
#include "game/services/profile_service.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <limits>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/backend/device.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/files/stored_settings.h"
#include "game/services/g.h"
#include "game/services/profile_codec.h"
#include "game/services/profile_file.h"
#include "support/lock_held_elsewhere.h"
#include "support/started_services.h"
#include "support/temp_dir.h"

namespace {

using Vesk::Profile;
using Vesk::ProfileService;

using LogLevel = Engine::LogLevel;

class ProfileServiceTest : public ::testing::Test {
 protected:
  ProfileServiceTest() {
    Engine::Log::Clear();
    Engine::Log::SetEcho(false);
  }
  ~ProfileServiceTest() override { Engine::Log::SetEcho(true); }

  // G's profile service as start-up leaves it; asked again, after a restart
  // (what a new process on the same folder would find).
  ProfileService& Start() {
    if (_services) {
      _services->Restart();
    } else {
      _services = std::make_unique<TestSupport::StartedServices>(_world, _settings, _device);
    }
    return *G::ProfileService();
  }
  // G emptied, so that nothing of this process holds the data folder.
  void Stop() {
    if (_services) _services->Stop();
  }

  // The warnings and errors logged since the test began (or the last Clear).
  static std::vector<std::pair<LogLevel, std::string>> Logged() {
    std::vector<std::pair<LogLevel, std::string>> lines;
    for (const Engine::LogEntry& e : Engine::Log::Entries())
      if (e.Level != LogLevel::Info) lines.emplace_back(e.Level, e.Text);
    return lines;
  }

  // The folder's files, without the lock every data folder holds.
  std::vector<std::string> Files() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(_folder.Path()))
      if (entry.path().filename() != Engine::FolderLock::LockFileName) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }

  static Profile::SaveData Board(std::vector<Data::NumberData> numbers, int32_t score) {
    Profile::SaveData board;
    for (const auto& n : numbers) board.Numbers->push_back(n);
    board.GridPosX = 0.25f;
    board.GridPosY = -4.5f;
    board.Score = score;
    return board;
  }

  TestSupport::DataFolder _folder;
  std::filesystem::path _file = _folder.SaveFile();
  Engine::World _world;
  Engine::InMemorySettings _settings;
  Engine::RecordingDevice _device;
  std::unique_ptr<TestSupport::StartedServices> _services;
};

TEST_F(ProfileServiceTest, FirstStartHasANewProfileAndWritesNothing) {
  auto& service = Start();
  EXPECT_EQ(service.Current(), Profile{});
  EXPECT_EQ(service.SavedData(), nullptr);
  EXPECT_EQ(service.Numbers(), std::nullopt);
  EXPECT_FALSE(std::filesystem::exists(_file));
  EXPECT_TRUE(Logged().empty());
}

TEST_F(ProfileServiceTest, EveryChangeIsOnDiskAndSurvivesARestart) {
  {
    auto& service = Start();
    service.SetBestScore(900);
    service.AddRuby(7);
    service.AddTheme("wood");
    service.AddTheme("classic");
    service.SetCurrentTheme("classic");
    service.SaveGrid(Board({{2, 0, 0}, {64, 4, 11}, {8, 1, 0}}, 321));
  }
  EXPECT_EQ(Files(), std::vector<std::string>{"BDvtuHhlFEiDpJwkbWER"});  // no temporary file left behind
  auto& service = Start();
  EXPECT_EQ(service.BestScore(), 900);
  EXPECT_EQ(service.Ruby(), 7);
  EXPECT_EQ(service.Themes(), (std::vector<std::string>{"wood", "classic"}));
  EXPECT_EQ(service.CurrentTheme(), "classic");
  EXPECT_TRUE(service.HasTheme("wood"));
  EXPECT_FALSE(service.HasTheme("Wood"));
  EXPECT_TRUE(service.HasSaved());
  ASSERT_NE(service.SavedData(), nullptr);
  EXPECT_EQ(*service.SavedData(), Board({{2, 0, 0}, {64, 4, 11}, {8, 1, 0}}, 321));
}

// A run placed where the board can never reach the dead line would never end (one
// flipped bit of 1.5 is a NaN): it is dropped, and nothing else of the profile.
TEST_F(ProfileServiceTest, ASavedRunWhoseNumbersAreOutOfRangeIsDroppedAndTheProfileKept) {
  struct Case {
    float x, y;
    int32_t score;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float infinity = std::numeric_limits<float>::infinity();
  for (const Case& c : {Case{0, nan, 10}, Case{nan, 0, 10}, Case{0, infinity, 10}, Case{0, -infinity, 10},
                        Case{0, 1e38f, 10}, Case{-1e38f, 0, 10}, Case{0, 101, 10}, Case{0, 0, -1}}) {
    SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.y) + ", " + std::to_string(c.score));
    Stop();
    Profile profile;
    profile.BestScore = 900;
    profile.Ruby = 7;
    profile.HasSaved = true;
    profile.SavedData = Board({{2, 0, 0}}, c.score);
    profile.SavedData->GridPosX = c.x;
    profile.SavedData->GridPosY = c.y;
    ASSERT_TRUE(Vesk::SaveProfileFile(_file, profile).Ok());
    Engine::Log::Clear();

    auto& service = Start();
    EXPECT_EQ(service.SavedData(), nullptr);
    EXPECT_FALSE(service.HasSaved());
    EXPECT_EQ(service.BestScore(), 900);
    EXPECT_EQ(service.Ruby(), 7);
    ASSERT_EQ(Logged().size(), 1u);
    EXPECT_EQ(Logged()[0].first, LogLevel::Warning);
    EXPECT_NE(Logged()[0].second.find("saved run"), std::string::npos) << Logged()[0].second;
  }
  // At the edge of the range the run goes on.
  Stop();
  Profile profile;
  profile.HasSaved = true;
  profile.SavedData = Board({{2, 0, 0}}, 0);
  profile.SavedData->GridPosY = -100;
  ASSERT_TRUE(Vesk::SaveProfileFile(_file, profile).Ok());
  EXPECT_NE(Start().SavedData(), nullptr);
}

// Each change on its own reaches the file: a restart right after it sees it.
TEST_F(ProfileServiceTest, EachChangeIsWrittenByItself) {
  struct Change {
    const char* Name;
    std::function<void(ProfileService&)> Make;
    std::function<bool(const ProfileService&)> Seen;
  };
  const std::vector<Change> changes = {
      {"SetBestScore", [](ProfileService& s) { s.SetBestScore(5000); },
       [](const ProfileService& s) { return s.BestScore() == 5000; }},
      {"AddRuby", [](ProfileService& s) { s.AddRuby(3); }, [](const ProfileService& s) { return s.Ruby() == 13; }},
      {"UseRuby", [](ProfileService& s) { s.UseRuby(4); }, [](const ProfileService& s) { return s.Ruby() == 6; }},
      {"AddTheme", [](ProfileService& s) { s.AddTheme("wood"); },
       [](const ProfileService& s) { return s.HasTheme("wood"); }},
      {"SetCurrentTheme", [](ProfileService& s) { s.SetCurrentTheme("neon"); },
       [](const ProfileService& s) { return s.CurrentTheme() == "neon"; }},
      {"SaveGrid",
       [](ProfileService& s) {
         s.SaveGrid(Board({{8, 1, 2}}, 64));
       },
       [](const ProfileService& s) { return s.HasSaved() && s.SavedData()->Score == 64; }},
      {"ClearSavedGame", [](ProfileService& s) { s.ClearSavedGame(); },
       [](const ProfileService& s) { return !s.HasSaved() && s.SavedData() == nullptr; }},
  };
  for (const Change& change : changes) {
    {
      auto& service = Start();
      service.SaveGrid(Board({{2, 0, 0}}, 1));  // a state that each change moves away from
      service.AddRuby(10 - service.Ruby());
    }
    auto& service = Start();
    change.Make(service);
    EXPECT_TRUE(change.Seen(service)) << change.Name;
    EXPECT_TRUE(change.Seen(Start())) << change.Name << " was not written";
  }
}

// A service whose start-up has not run knows nothing of the save yet: a
// change then would replace the player's profile with an empty one.
TEST_F(ProfileServiceTest, ChangesBeforeStartUpEndsAreRefusedAndWriteNothing) {
  auto& started = Start();
  started.AddRuby(100);
  started.SetBestScore(5000);
  Stop();
  const auto before = TestSupport::ReadBytes(_file);
  const std::vector<std::pair<const char*, std::function<void(ProfileService&)>>> changes = {
      {"SetBestScore", [](ProfileService& s) { s.SetBestScore(1); }},
      {"AddRuby", [](ProfileService& s) { s.AddRuby(3); }},
      {"UseRuby", [](ProfileService& s) { s.UseRuby(0); }},
      {"AddTheme", [](ProfileService& s) { s.AddTheme("wood"); }},
      {"SetCurrentTheme", [](ProfileService& s) { s.SetCurrentTheme("wood"); }},
      {"SaveGrid", [](ProfileService& s) { s.SaveGrid(Board({}, 0)); }},
      {"ClearSavedGame", [](ProfileService& s) { s.ClearSavedGame(); }},
      {"FetchCloudData", [](ProfileService& s) { s.FetchCloudData(Vesk::CloudGameData{}); }},
  };
  for (const auto& [name, change] : changes) {
    Engine::Log::Clear();
    ProfileService early;
    Vesk::GameData datas;
    early.AttachGameData(&datas);
    change(early);
    const auto log = Logged();
    ASSERT_EQ(log.size(), 1u) << name;
    EXPECT_EQ(log[0].second, "ProfileService." + std::string(name) +
                                 " was called before the profile was loaded; nothing was changed or saved.");
    EXPECT_EQ(early.Current(), Profile{}) << name;
    EXPECT_EQ(TestSupport::ReadBytes(_file), before) << name;
  }
  auto& restarted = Start();
  EXPECT_EQ(restarted.Ruby(), 100);
  EXPECT_EQ(restarted.BestScore(), 5000);
}

// The record keeps every empty entry a foreign file holds (so it is written
// back as it was), but readers see only the themes and numbers there are.
TEST_F(ProfileServiceTest, ReadersSeeNoEmptyEntries) {
  Profile foreign;
  foreign.Themes = {std::nullopt, {"classic"}, std::nullopt, {"neon"}};
  foreign.HasSaved = true;
  foreign.SavedData = Profile::SaveData{};
  foreign.SavedData->Numbers = {std::nullopt, Data::NumberData{4, 1, 2}, std::nullopt};
  ASSERT_TRUE(Vesk::SaveProfileFile(_file, foreign).Ok());
  auto& service = Start();
  EXPECT_EQ(service.Themes(), (std::vector<std::string>{"classic", "neon"}));
  EXPECT_EQ(service.Numbers(), (std::vector<Data::NumberData>{{4, 1, 2}}));
  EXPECT_EQ(service.Current(), foreign);
}

// Text without a UTF-8 form is written as .NET writes it, with U+FFFD, and
// the game says so once.
TEST_F(ProfileServiceTest, TextWithoutAUtf8FormIsSavedWithReplacementsAndSaidOnce) {
  auto& service = Start();
  service.AddTheme("bad\xff");
  service.SetCurrentTheme("worse\xc3");
  service.AddRuby(1);
  const auto log = Logged();
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].first, LogLevel::Warning);
  EXPECT_NE(log[0].second.find("U+FFFD"), std::string::npos);
  auto& restarted = Start();
  EXPECT_EQ(restarted.Themes(), std::vector<std::string>{"bad\xef\xbf\xbd"});
  EXPECT_EQ(restarted.CurrentTheme(), "worse\xef\xbf\xbd");
}

TEST_F(ProfileServiceTest, UseRubyNeedsTheWholeAmount) {
  auto& service = Start();
  service.AddRuby(4);
  std::filesystem::remove(_file);
  service.UseRuby(5);
  EXPECT_EQ(service.Ruby(), 4);
  EXPECT_FALSE(std::filesystem::exists(_file)) << "a refused purchase must not write";
  service.AddRuby(1);
  service.UseRuby(5);
  EXPECT_EQ(service.Ruby(), 0);
  EXPECT_EQ(Start().Ruby(), 0);
}

TEST_F(ProfileServiceTest, RubiesStopAtTheLimitInsteadOfWrapping) {
  auto& service = Start();
  service.AddRuby(2147483000);
  service.AddRuby(2147483000);
  EXPECT_EQ(service.Ruby(), 2147483647);
}

TEST_F(ProfileServiceTest, AddingAnOwnedThemeChangesAndWritesNothing) {
  auto& service = Start();
  service.AddTheme("neon");
  std::filesystem::remove(_file);
  service.AddTheme("neon");
  EXPECT_EQ(service.Current().Themes->size(), 1u);
  EXPECT_FALSE(std::filesystem::exists(_file));
}

TEST_F(ProfileServiceTest, SaveGridKeepsOnlyTheLatestBoard) {
  auto& service = Start();
  service.SaveGrid(Board({{2, 0, 0}}, 10));
  service.SaveGrid(Board({}, 20));
  ASSERT_TRUE(service.Numbers().has_value());
  EXPECT_TRUE(service.Numbers()->empty());
  EXPECT_TRUE(service.HasSaved());
  EXPECT_EQ(Start().SavedData()->Score, 20);
}

TEST_F(ProfileServiceTest, ClearedRunStaysClearedAfterARestart) {
  auto& service = Start();
  service.SaveGrid(Board({{4, 2, 3}}, 10));
  service.ClearSavedGame();
  EXPECT_FALSE(service.HasSaved());
  EXPECT_EQ(service.SavedData(), nullptr);
  const auto& restarted = Start();
  EXPECT_FALSE(restarted.HasSaved());
  EXPECT_EQ(restarted.Numbers(), std::nullopt);
}

TEST_F(ProfileServiceTest, DamagedFileIsMovedAsideAndANewProfileStarts) {
  for (int attempt = 0; attempt < 2; ++attempt) {
    TestSupport::WriteText(_file, "not a save file " + std::to_string(attempt));
    Engine::Log::Clear();
    auto& service = Start();
    EXPECT_EQ(service.Current(), Profile{});
    const auto log = Logged();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].first, LogLevel::Error);
    EXPECT_NE(log[0].second.find("is damaged: the data does not start with a stream header at byte 0; it was moved to"),
              std::string::npos)
        << log[0].second;
    EXPECT_FALSE(std::filesystem::exists(_file));
  }
  // Both damaged files are kept, the second beside the first.
  const auto files = Files();
  ASSERT_EQ(files.size(), 2u);
  for (const auto& name : files) EXPECT_EQ(name.rfind("BDvtuHhlFEiDpJwkbWER.corrupt-", 0), 0u) << name;
  EXPECT_NE(TestSupport::ReadBytes(_folder.Path() / files[0]), TestSupport::ReadBytes(_folder.Path() / files[1]));
}

// A full disk, simulated with a file size limit: the save fails with an error
// in the log and the previous file is left whole.
TEST_F(ProfileServiceTest, FailedSaveLeavesThePreviousFileWhole) {
  auto& service = Start();
  service.AddTheme("classic");
  const auto before = TestSupport::ReadBytes(_file);

  rlimit old{};
  getrlimit(RLIMIT_FSIZE, &old);
  const auto oldHandler = signal(SIGXFSZ, SIG_IGN);
  rlimit tiny = old;
  tiny.rlim_cur = 64;
  setrlimit(RLIMIT_FSIZE, &tiny);
  service.AddTheme("a theme with a long name");
  setrlimit(RLIMIT_FSIZE, &old);
  signal(SIGXFSZ, oldHandler);

  EXPECT_EQ(TestSupport::ReadBytes(_file), before);
  EXPECT_EQ(Files(), std::vector<std::string>{"BDvtuHhlFEiDpJwkbWER"});
  const auto log = Logged();
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].first, LogLevel::Error);
  EXPECT_EQ(log[0].second.rfind("The profile was not saved: cannot write", 0), 0u) << log[0].second;
  EXPECT_TRUE(service.HasTheme("a theme with a long name")) << "the change itself stays in memory";
}

// Two copies of the game on one data folder: the second reads the profile,
// says once that it saves nothing, and leaves the first one's file alone.
TEST_F(ProfileServiceTest, WhileAnotherProcessHoldsTheFolderNothingIsWritten) {
  Start().AddRuby(100);
  Stop();
  const auto before = TestSupport::ReadBytes(_file);
  TestSupport::LockHeldElsewhere other(_folder.Path());
  ASSERT_TRUE(other.Held());
  auto& service = Start();
  EXPECT_EQ(service.Ruby(), 100);
  service.AddRuby(5);
  service.SetBestScore(70);
  service.SaveGrid(Board({{2, 0, 0}}, 1));
  EXPECT_EQ(service.Ruby(), 105) << "the change holds for this run";
  EXPECT_EQ(TestSupport::ReadBytes(_file), before);
  EXPECT_EQ(Files(), std::vector<std::string>{"BDvtuHhlFEiDpJwkbWER"});
  const auto log = Logged();
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].first, LogLevel::Warning);
  EXPECT_NE(log[0].second.find("Another copy of the game is using the data folder " + _folder.Path().string()),
            std::string::npos)
      << log[0].second;
}

// A damaged file while another copy runs is that copy's to deal with.
TEST_F(ProfileServiceTest, WhileAnotherProcessHoldsTheFolderADamagedFileStaysInPlace) {
  TestSupport::WriteText(_file, "garbage");
  TestSupport::LockHeldElsewhere other(_folder.Path());
  ASSERT_TRUE(other.Held());
  auto& service = Start();
  EXPECT_EQ(service.Current(), Profile{});
  EXPECT_EQ(Files(), std::vector<std::string>{"BDvtuHhlFEiDpJwkbWER"});
  const auto log = Logged();
  ASSERT_EQ(log.size(), 2u);
  EXPECT_NE(log[1].second.find("is damaged"), std::string::npos);
}

// Not about the content: a save that is a folder, or that cannot be read, is
// left exactly as it is and this run saves nothing over it.
TEST_F(ProfileServiceTest, ASaveThatCannotBeReadIsLeftAloneAndNothingIsSaved) {
  struct Case {
    const char* Name;
    std::function<void(const std::filesystem::path&)> Make;
    const char* Reason;
    std::function<bool(const std::filesystem::path&)> Untouched;
  };
  const std::vector<Case> cases = {
      {"folder",
       [](const std::filesystem::path& file) {
         std::filesystem::create_directory(file);
         TestSupport::WriteText(file / "inside", "kept");
       },
       "is a folder",
       [](const std::filesystem::path& file) { return TestSupport::ReadText(file / "inside") == "kept"; }},
      {"io-error", [](const std::filesystem::path& file) { std::filesystem::create_symlink("/proc/self/mem", file); },
       "cannot be read (Input/output error)",
       [](const std::filesystem::path& file) { return std::filesystem::read_symlink(file) == "/proc/self/mem"; }},
  };
  for (const Case& c : cases) {
    std::filesystem::remove_all(_file);
    c.Make(_file);
    Engine::Log::Clear();
    auto& service = Start();
    EXPECT_EQ(service.Current(), Profile{}) << c.Name;
    service.AddRuby(3);
    service.SaveGrid(Board({}, 0));
    EXPECT_EQ(Files(), std::vector<std::string>{"BDvtuHhlFEiDpJwkbWER"}) << c.Name << ": nothing moved or added";
    EXPECT_TRUE(c.Untouched(_file)) << c.Name;
    const auto log = Logged();
    ASSERT_EQ(log.size(), 1u) << c.Name;
    EXPECT_EQ(log[0].first, LogLevel::Error);
    EXPECT_NE(log[0].second.find(std::string(c.Reason) + "; it was left as it is and this run uses a new profile "
                                                         "that is not saved."),
              std::string::npos)
        << log[0].second;
  }
}

// A data folder the player cannot enter (wrong owner after a copy, say): one
// sentence, a new profile for this run, and nothing written. Run in a child
// process as another user when the tests run as root, whom no mode stops.
TEST_F(ProfileServiceTest, ADataFolderThatCannotBeEnteredIsSaidAndNeverWritten) {
  Start().AddRuby(100);
  Stop();
  const auto before = TestSupport::ReadBytes(_file);
  std::filesystem::permissions(_folder.Path(), std::filesystem::perms::none);
  int report[2];
  ASSERT_EQ(pipe(report), 0);
  const pid_t child = fork();
  if (child == 0) {
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(2);
    Engine::Log::Clear();
    ProfileService& service = Start();
    std::string said;
    for (const auto& [level, text] : Logged()) said += (level == LogLevel::Error ? "E " : "? ") + text + "\n";
    said += "ruby " + std::to_string(service.Ruby()) + "\n";
    service.AddRuby(1);
    (void)!write(report[1], said.data(), said.size());
    _exit(0);
  }
  close(report[1]);
  std::string said;
  char buffer[512];
  for (ssize_t n; (n = read(report[0], buffer, sizeof buffer)) > 0;) said.append(buffer, static_cast<size_t>(n));
  close(report[0]);
  int status = 0;
  waitpid(child, &status, 0);
  std::filesystem::permissions(_folder.Path(), std::filesystem::perms::owner_all);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(said, "? The data folder " + _folder.Path().string() +
                      " cannot be locked (Permission denied), so this copy of the game saves nothing there: changes to "
                      "the profile and settings last until it closes.\n"
                      "E The save file \"" +
                      _file.string() +
                      "\" cannot be opened (Permission denied); it was left as it is and this run uses a new profile "
                      "that is not saved.\nruby 0\n");
  EXPECT_EQ(TestSupport::ReadBytes(_file), before);
}

TEST_F(ProfileServiceTest, RemoteConfigurationCopyNeedsARecord) {
  auto Versions = [](int v) {
    Vesk::CloudGameData d;
    d.versions = v;
    return d;
  };
  auto& service = Start();
  service.FetchCloudData(Versions(3));
  EXPECT_EQ(service.GetCloudGameLocalData(), nullptr);
  EXPECT_FALSE(std::filesystem::exists(_file));

  Vesk::GameData datas;
  service.AttachGameData(&datas);
  service.FetchCloudData(Versions(0));
  EXPECT_EQ(service.GetCloudGameLocalData(), nullptr);
  const auto log = Logged();
  ASSERT_EQ(log.size(), 1u);
  EXPECT_NE(log[0].second.find("versions value is 0"), std::string::npos);
  service.FetchCloudData(Versions(3));
  ASSERT_NE(service.GetCloudGameLocalData(), nullptr);
  EXPECT_EQ(service.GetCloudGameLocalData()->versions, 3);
  EXPECT_TRUE(std::filesystem::exists(_file));
}

TEST_F(ProfileServiceTest, LogMessageKeepsLinesInMemory) {
  auto& service = Start();
  service.LogMessage("one");
  service.LogMessage("two");
  EXPECT_EQ(service.Message(), "one\ntwo\n");
}

}  // namespace
