// Random play on the popup stack: openings, closings with and without
// transitions, screen changes and the clock stopping and going, in every
// order and at every moment a player could manage. Whatever happens, each
// popup goes through its hooks in order, every open popup is active and
// every closing's callback runs once.
#include <gtest/gtest.h>

#include <map>
#include <random>

#include "tests/game/support/framework_fixture.h"

namespace FrameworkTests {
namespace {

// Some of these finish inside the call and others have transitions, GameOver and Continue among
// them, so random steps also land in the middle of an opening or a closing.
const std::vector<std::string> kPopups{"Pause", "Theme", "Messagebox", "GameOver", "Continue"};
const std::vector<std::string> kScreens{"Menu", "Gameplay"};

// Reads the journal as each screen's and popup's life: activated, maybe
// shown, hidden, deactivated, and again.
class LifeChecker {
 public:
  // `screen` is up and shown when the reading starts.
  explicit LifeChecker(const std::string& screen) { _life[screen] = Life::Shown; }
  void Read(const std::vector<std::string>& journal) {
    for (; _read < journal.size(); ++_read) Step(journal[_read]);
  }
  bool Opened(const std::string& who) const { return State(who) != Life::Closed; }
  bool Shown(const std::string& who) const { return State(who) == Life::Shown; }
  int Callbacks(int id) const {
    auto it = _callbacks.find(id);
    return it == _callbacks.end() ? 0 : it->second;
  }

 private:
  // Closed has to stay first: a name new to the map gets the zero value, so it starts out closed.
  enum class Life { Closed, Opening, Shown, Hidden };
  Life State(const std::string& who) const {
    auto it = _life.find(who);
    return it == _life.end() ? Life::Closed : it->second;
  }
  void Step(const std::string& line) {
    if (line.rfind("callback ", 0) == 0) {
      // The prefix is nine characters long, so "callback 1001" counts one run of id 1001.
      ++_callbacks[std::stoi(line.substr(9))];
      return;
    }
    const size_t dot = line.find('.');
    ASSERT_NE(dot, std::string::npos) << line;
    const std::string who = line.substr(0, dot);
    // The hook is compared whole. This test passes no records, so a line such as "OnActived(hi)"
    // would end up as an unknown hook.
    const std::string hook = line.substr(dot + 1);
    ASSERT_EQ(hook.find('!'), std::string::npos) << line;
    Life& life = _life[who];
    if (hook == "OnActived") {
      EXPECT_EQ(life, Life::Closed) << line;
      life = Life::Opening;
    } else if (hook == "OnShown") {
      EXPECT_EQ(life, Life::Opening) << line;
      life = Life::Shown;
    } else if (hook == "OnHidden") {
      // Opening is allowed too, because a popup can be closed before its show transition ends and
      // then has no OnShown.
      EXPECT_TRUE(life == Life::Opening || life == Life::Shown) << line;
      life = Life::Hidden;
    } else if (hook == "OnDeactived") {
      EXPECT_EQ(life, Life::Hidden) << line;
      life = Life::Closed;
    } else {
      ADD_FAILURE() << "unknown hook: " << line;
    }
  }
  size_t _read = 0;
  std::map<std::string, Life> _life;
  std::map<int, int> _callbacks;
};

class RandomPopupsTest : public FrameworkFixture {
 protected:
  void CheckOpenPopups(const std::vector<std::string>& model) {
    ASSERT_EQ(manager->OpenPopups(), model);
    for (const std::string& name : model) {
      ASSERT_NE(Instance(name), nullptr) << name;
      EXPECT_TRUE(Instance(name)->gameObject()->ActiveSelf()) << name << " is open but not on screen";
    }
  }
};

TEST_F(RandomPopupsTest, HooksStayInOrderAndOpenPopupsStayOnScreen) {
  Boot("Gameplay");
  for (unsigned seed = 1; seed <= 40; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    // Gives 0 to n - 1, so n must be at least 1. The engine's numbers are fixed by the standard
    // but the distribution's are not, so a seed may play differently with another standard
    // library.
    auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
    ASSERT_TRUE(manager->OpenPopups().empty());
    LifeChecker lives(manager->Current());
    journal.clear();
    std::vector<std::string> model;
    std::vector<int> givenCallbacks;
    // Ids are 1001 to at most 1150 for seed 1, from 2001 for seed 2, so a late callback can't be
    // taken for one of another seed.
    int nextCallback = 1000 * static_cast<int>(seed);

    for (int step = 0; step < 150; ++step) {
      switch (pick(6)) {
        case 0:
        case 1: {
          std::vector<std::string> closed;
          // Only closed popups are opened: a second opening repeats OnActived with no hide
          // between, which LifeChecker counts as an error.
          for (const std::string& p : kPopups)
            if (std::find(model.begin(), model.end(), p) == model.end()) closed.push_back(p);
          if (closed.empty()) break;
          const std::string& p = closed[pick(static_cast<int>(closed.size()))];
          manager->Popup(p, pick(2) == 0);
          model.push_back(p);
          break;
        }
        case 2: {
          const int id = ++nextCallback;
          manager->Close(pick(2) == 0, [id] { Note("callback " + std::to_string(id)); });
          // With nothing open the callback is dropped, so the id is expected to run only if there
          // was a popup to close.
          if (!model.empty()) {
            model.pop_back();
            givenCallbacks.push_back(id);
          }
          break;
        }
        case 3:
          if (pick(4) == 0) {
            manager->Scene(kScreens[pick(2)]);
            // A screen change empties the stack, but the ids already given stay listed: their
            // callbacks must still run once.
            model.clear();
          }
          break;
        case 4:
          world.Time().SetTimeScale(pick(2) == 0 ? 0.0f : 1.0f);
          break;
        default:
          for (int frames = pick(25); frames > 0; --frames) world.Frame(kFrame);
          break;
      }
      lives.Read(journal);
      CheckOpenPopups(model);
      // An ASSERT in Step or CheckOpenPopups leaves only that function, so the test has to stop
      // itself here.
      if (HasFatalFailure() || HasNonfatalFailure()) return;
    }

    // Time for running transitions to end. The time scale may still be 0 from an earlier step, and
    // open popups must be shown all the same.
    Advance(1.5);
    lives.Read(journal);
    CheckOpenPopups(model);
    for (const std::string& p : kPopups) {
      if (!Instance(p)) continue;
      const bool open = std::find(model.begin(), model.end(), p) != model.end();
      EXPECT_EQ(Instance(p)->gameObject()->ActiveSelf(), open) << p;
      EXPECT_EQ(lives.Shown(p), open) << p << ": an open popup has been shown, a closed one is closed";
    }
    for (int id : givenCallbacks) EXPECT_EQ(lives.Callbacks(id), 1) << "callback " << id;
    // With no popup open, Current names the screen, which must be shown; open popups were checked
    // above.
    EXPECT_TRUE(lives.Shown(manager->Current()) || !model.empty()) << manager->Current();

    // Leave with nothing open, for the next seed.
    manager->Scene("Gameplay");
    // The next LifeChecker takes the screen as already shown, so its opening hooks have to be over
    // before the next seed begins.
    world.Frame(kFrame);
  }
}

}  // namespace
}  // namespace FrameworkTests
