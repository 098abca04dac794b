// The profile service against a real directory: what it writes and when, and
// how it copes with a damaged save file or a failing disk.
#include "game/services/profile_service.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "game/services/profile_codec.h"
#include "support/lock_held_elsewhere.h"
#include "support/temp_dir.h"

namespace {

using Vesk::LogLevel;
using Vesk::Profile;
using Vesk::ProfileService;

// Each test gets its own temporary folder and an empty log. Starting again on the same `_file`
// stands for restarting the game, which is how the tests tell what was written from what is only
// in memory.
class ProfileServiceTest : public ::testing::Test {
 protected:
  // A service on the save file, loaded, as at start-up.
  ProfileService Start() {
    ProfileService service(_file, [this](LogLevel level, const std::string& text) { _log.emplace_back(level, text); });
    service.Load();
    return service;
  }

  // The folder's files, without the lock every data folder holds.
  std::vector<std::string> Files() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(_dir.Path()))
      if (entry.path().filename() != Engine::FolderLock::LockFileName) names.push_back(entry.path().filename());
    // directory_iterator gives no fixed order, so the names are sorted to make comparisons with a
    // list repeatable.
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

  // Declared before _file, whose initialiser uses it; members are initialised in declaration
  // order.
  TestSupport::TempDir _dir;
  std::filesystem::path _file = _dir / "BDvtuHhlFEiDpJwkbWER";
  std::vector<std::pair<LogLevel, std::string>> _log;
};

TEST_F(ProfileServiceTest, FirstStartHasANewProfileAndWritesNothing) {
  auto service = Start();
  EXPECT_EQ(service.Current(), Profile{});
  EXPECT_EQ(service.SavedData(), nullptr);
  EXPECT_EQ(service.Numbers(), nullptr);
  EXPECT_FALSE(std::filesystem::exists(_file));
  EXPECT_TRUE(_log.empty());
}

TEST_F(ProfileServiceTest, EveryChangeIsOnDiskAndSurvivesARestart) {
  {
    // This service ends with the block, so what the next one reports was read back from the file.
    auto service = Start();
    service.SetBestScore(900);
    service.AddRuby(7);
    service.AddTheme("wood");
    service.AddTheme("classic");
    service.SetCurrentTheme("classic");
    service.SaveGrid(Board({{2, 0, 0}, {64, 4, 11}, {8, 1, 0}}, 321));
  }
  EXPECT_EQ(Files(), std::vector<std::string>{"BDvtuHhlFEiDpJwkbWER"});  // no temporary file left behind
  auto service = Start();
  EXPECT_EQ(service.BestScore(), 900);
  EXPECT_EQ(service.Ruby(), 7);
  EXPECT_EQ(service.Current().Themes, (std::vector<std::optional<std::string>>{"wood", "classic"}));
  EXPECT_EQ(service.CurrentTheme(), "classic");
  EXPECT_TRUE(service.HasTheme("wood"));
  EXPECT_FALSE(service.HasTheme("Wood"));
  EXPECT_TRUE(service.HasSaved());
  ASSERT_NE(service.SavedData(), nullptr);
  EXPECT_EQ(*service.SavedData(), Board({{2, 0, 0}, {64, 4, 11}, {8, 1, 0}}, 321));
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
  // The file is kept from one round to the next, so each round first brings it to a known state: a
  // saved board and 10 rubies. After the AddRuby round there are 13, and AddRuby(10 - 13) takes 3
  // away again.
  for (const Change& change : changes) {
    {
      auto service = Start();
      service.SaveGrid(Board({{2, 0, 0}}, 1));  // a state that each change moves away from
      service.AddRuby(10 - service.Ruby());
    }
    auto service = Start();
    change.Make(service);
    // Checked twice: once in the running service, then in a fresh one that can know the change
    // only from the file.
    EXPECT_TRUE(change.Seen(service)) << change.Name;
    EXPECT_TRUE(change.Seen(Start())) << change.Name << " was not written";
  }
}

TEST_F(ProfileServiceTest, UseRubyNeedsTheWholeAmount) {
  auto service = Start();
  service.AddRuby(4);
  // With the file gone, its absence after the refused UseRuby(5) shows that no save took place.
  // The one ruby added next brings the total to exactly 5, which is enough.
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
  auto service = Start();
  service.AddRuby(2147483000);
  // The sum would be 4294966000, beyond a 32-bit int, so the total stops at 2147483647.
  service.AddRuby(2147483000);
  EXPECT_EQ(service.Ruby(), 2147483647);
}

TEST_F(ProfileServiceTest, AddingAnOwnedThemeChangesAndWritesNothing) {
  auto service = Start();
  service.AddTheme("neon");
  // Removing the file makes a needless save visible, since a save would bring it back.
  std::filesystem::remove(_file);
  service.AddTheme("neon");
  EXPECT_EQ(service.Current().Themes->size(), 1u);
  EXPECT_FALSE(std::filesystem::exists(_file));
}

TEST_F(ProfileServiceTest, SaveGridKeepsOnlyTheLatestBoard) {
  auto service = Start();
  service.SaveGrid(Board({{2, 0, 0}}, 10));
  // An empty board still counts as a saved game: Numbers() is an empty list here, not the null it
  // is without a saved board.
  service.SaveGrid(Board({}, 20));
  ASSERT_NE(service.Numbers(), nullptr);
  EXPECT_TRUE(service.Numbers()->empty());
  EXPECT_TRUE(service.HasSaved());
  EXPECT_EQ(Start().SavedData()->Score, 20);
}

TEST_F(ProfileServiceTest, ClearedRunStaysClearedAfterARestart) {
  auto service = Start();
  service.SaveGrid(Board({{4, 2, 3}}, 10));
  service.ClearSavedGame();
  EXPECT_FALSE(service.HasSaved());
  EXPECT_EQ(service.SavedData(), nullptr);
  const auto restarted = Start();
  EXPECT_FALSE(restarted.HasSaved());
  EXPECT_EQ(restarted.Numbers(), nullptr);
}

// Two rounds, because the second damaged file must get a name of its own instead of replacing the
// first. The attempt number in the text makes the contents differ, so comparing them proves that
// both survived.
TEST_F(ProfileServiceTest, DamagedFileIsMovedAsideAndANewProfileStarts) {
  for (int attempt = 0; attempt < 2; ++attempt) {
    TestSupport::WriteText(_file, "not a save file " + std::to_string(attempt));
    _log.clear();
    auto service = Start();
    EXPECT_EQ(service.Current(), Profile{});
    ASSERT_EQ(_log.size(), 1u);
    EXPECT_EQ(_log[0].first, LogLevel::Error);
    EXPECT_NE(
        _log[0].second.find("is damaged: the data does not start with a stream header at byte 0; it was moved to"),
        std::string::npos)
        << _log[0].second;
    EXPECT_FALSE(std::filesystem::exists(_file));
  }
  // Both damaged files are kept, the second beside the first.
  const auto files = Files();
  ASSERT_EQ(files.size(), 2u);
  for (const auto& name : files) EXPECT_EQ(name.rfind("BDvtuHhlFEiDpJwkbWER.corrupt-", 0), 0u) << name;
  EXPECT_NE(TestSupport::ReadBytes(_dir / files[0]), TestSupport::ReadBytes(_dir / files[1]));
}

// A full disk, simulated with a file size limit: the save fails with an error
// in the log and the previous file is left whole.
TEST_F(ProfileServiceTest, FailedSaveLeavesThePreviousFileWhole) {
  auto service = Start();
  service.AddTheme("classic");
  const auto before = TestSupport::ReadBytes(_file);

  rlimit old{};
  getrlimit(RLIMIT_FSIZE, &old);
  // Going over RLIMIT_FSIZE raises SIGXFSZ, which by default ends the process. Ignored, it lets
  // the write fail with an error that the service can report.
  const auto oldHandler = signal(SIGXFSZ, SIG_IGN);
  rlimit tiny = old;
  // Only the soft limit is lowered, so it can be raised again without special rights.
  tiny.rlim_cur = 64;
  setrlimit(RLIMIT_FSIZE, &tiny);
  service.AddTheme("a theme with a long name");
  // Put back before the checks: the limit holds for the whole process and would also hit other
  // files it writes.
  setrlimit(RLIMIT_FSIZE, &old);
  signal(SIGXFSZ, oldHandler);

  EXPECT_EQ(TestSupport::ReadBytes(_file), before);
  EXPECT_EQ(Files(), std::vector<std::string>{"BDvtuHhlFEiDpJwkbWER"});
  ASSERT_EQ(_log.size(), 1u);
  EXPECT_EQ(_log[0].first, LogLevel::Error);
  EXPECT_EQ(_log[0].second.rfind("The profile was not saved: cannot write", 0), 0u) << _log[0].second;
  EXPECT_TRUE(service.HasTheme("a theme with a long name")) << "the change itself stays in memory";
}

// Two copies of the game on one data folder: the second reads the profile,
// says once that it saves nothing, and leaves the first one's file alone.
TEST_F(ProfileServiceTest, WhileAnotherProcessHoldsTheFolderNothingIsWritten) {
  // This service is a temporary that is gone at the end of the statement, before LockHeldElsewhere
  // takes the folder.
  Start().AddRuby(100);
  const auto before = TestSupport::ReadBytes(_file);
  TestSupport::LockHeldElsewhere other(_dir.Path());
  ASSERT_TRUE(other.Held());
  auto service = Start();
  EXPECT_EQ(service.Ruby(), 100);
  // Three changes are made but the log must hold a single warning: it is said once, not at each
  // save that is held back.
  service.AddRuby(5);
  service.SetBestScore(70);
  service.SaveGrid(Board({{2, 0, 0}}, 1));
  EXPECT_EQ(service.Ruby(), 105) << "the change holds for this run";
  EXPECT_EQ(TestSupport::ReadBytes(_file), before);
  EXPECT_EQ(Files(), std::vector<std::string>{"BDvtuHhlFEiDpJwkbWER"});
  ASSERT_EQ(_log.size(), 1u);
  EXPECT_EQ(_log[0].first, LogLevel::Warning);
  EXPECT_NE(_log[0].second.find("Another copy of the game is using the data folder " + _dir.Path().string()),
            std::string::npos)
      << _log[0].second;
}

// A damaged file while another copy runs is that copy's to deal with.
TEST_F(ProfileServiceTest, WhileAnotherProcessHoldsTheFolderADamagedFileStaysInPlace) {
  TestSupport::WriteText(_file, "garbage");
  TestSupport::LockHeldElsewhere other(_dir.Path());
  ASSERT_TRUE(other.Held());
  auto service = Start();
  EXPECT_EQ(service.Current(), Profile{});
  EXPECT_EQ(Files(), std::vector<std::string>{"BDvtuHhlFEiDpJwkbWER"});
  ASSERT_EQ(_log.size(), 2u);
  EXPECT_NE(_log[1].second.find("is damaged"), std::string::npos);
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
  // /proc/self/mem can be opened, but reading from its start fails with an I/O error, because
  // nothing is mapped at address 0. That gives a read error without a broken disk.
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
    // Clears what the previous case left, a folder with contents or nothing at all. On a symlink
    // remove_all removes the link, not its target.
    std::filesystem::remove_all(_file);
    c.Make(_file);
    _log.clear();
    auto service = Start();
    EXPECT_EQ(service.Current(), Profile{}) << c.Name;
    service.AddRuby(3);
    service.SaveGrid(Board({}, 0));
    EXPECT_EQ(Files(), std::vector<std::string>{"BDvtuHhlFEiDpJwkbWER"}) << c.Name << ": nothing moved or added";
    EXPECT_TRUE(c.Untouched(_file)) << c.Name;
    ASSERT_EQ(_log.size(), 1u) << c.Name;
    EXPECT_EQ(_log[0].first, LogLevel::Error);
    EXPECT_NE(_log[0].second.find(std::string(c.Reason) + "; it was left as it is and this run uses a new profile "
                                                          "that is not saved."),
              std::string::npos)
        << _log[0].second;
  }
}

// A data folder the player cannot enter (wrong owner after a copy, say): one
// sentence, a new profile for this run, and nothing written. Run in a child
// process as another user when the tests run as root, whom no mode stops.
TEST_F(ProfileServiceTest, ADataFolderThatCannotBeEnteredIsSaidAndNeverWritten) {
  const auto folder = _dir / "data";
  const auto file = folder / "BDvtuHhlFEiDpJwkbWER";
  {
    // A normal first run creates the folder and a save holding 100 rubies. It ends with the block,
    // before the folder is closed off and the process forks.
    ProfileService service(file, [](LogLevel, const std::string&) {});
    service.Load();
    service.AddRuby(100);
  }
  const auto before = TestSupport::ReadBytes(file);
  std::filesystem::permissions(folder, std::filesystem::perms::none);
  int report[2];
  ASSERT_EQ(pipe(report), 0);
  const pid_t child = fork();
  if (child == 0) {
    // The group goes first: once the user is no longer root, setgid would be refused. Exit code 2
    // reaches the parent as a failed status check.
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(2);
    std::string said;
    ProfileService service(file, [&](LogLevel level, const std::string& text) {
      said += (level == LogLevel::Error ? "E " : "? ") + text + "\n";
    });
    service.Load();
    said += "ruby " + std::to_string(service.Ruby()) + "\n";
    // Gives the service a reason to write; the comparison with `before` at the end shows that it
    // did not.
    service.AddRuby(1);
    (void)!write(report[1], said.data(), said.size());
    // _exit skips destructors and exit handlers, so the child neither cleans up the parent's
    // fixture nor goes on running tests.
    _exit(0);
  }
  // read() reports the end only when no write end is open, so the parent's own copy must be closed
  // or the loop below would wait forever.
  close(report[1]);
  std::string said;
  char buffer[512];
  // Drained before waitpid, so a child with much to say cannot block on a full pipe while the
  // parent waits for it.
  for (ssize_t n; (n = read(report[0], buffer, sizeof buffer)) > 0;) said.append(buffer, static_cast<size_t>(n));
  close(report[0]);
  int status = 0;
  waitpid(child, &status, 0);
  // Comes before the checks, as a failed ASSERT returns at once and the folder would stay locked;
  // ReadBytes below needs access too.
  std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  // Only the start is compared, so anything logged after the ruby count, such as by AddRuby, is
  // let through.
  EXPECT_EQ(said.find("E The save file \"" + file.string() +
                      "\" cannot be opened (Permission denied); it was left as it "
                      "is and this run uses a new profile that is not saved.\nruby 0\n"),
            0u)
      << said;
  EXPECT_EQ(TestSupport::ReadBytes(file), before);
}

TEST_F(ProfileServiceTest, RemoteConfigurationCopyNeedsARecord) {
  auto Versions = [](int v) {
    Vesk::CloudGameData d;
    d.versions = v;
    return d;
  };
  auto service = Start();
  // Without an attached GameData record there is nowhere to keep the copy, so it is dropped
  // without a file being written.
  service.FetchCloudData(Versions(3));
  EXPECT_EQ(service.GetCloudGameLocalData(), nullptr);
  EXPECT_FALSE(std::filesystem::exists(_file));

  Vesk::GameData datas;
  // With a record attached, version 0 is still refused and logged; version 3 is kept and saved at
  // once. The log count of 1 also shows that the earlier call without a record logged nothing.
  service.AttachGameData(&datas);
  service.FetchCloudData(Versions(0));
  EXPECT_EQ(service.GetCloudGameLocalData(), nullptr);
  ASSERT_EQ(_log.size(), 1u);
  EXPECT_NE(_log[0].second.find("versions value is 0"), std::string::npos);
  service.FetchCloudData(Versions(3));
  ASSERT_NE(service.GetCloudGameLocalData(), nullptr);
  EXPECT_EQ(service.GetCloudGameLocalData()->versions, 3);
  EXPECT_TRUE(std::filesystem::exists(_file));
}

TEST_F(ProfileServiceTest, LogMessageKeepsLinesInMemory) {
  auto service = Start();
  service.LogMessage("one");
  service.LogMessage("two");
  EXPECT_EQ(service.Message(), "one\ntwo\n");
}

}  // namespace
