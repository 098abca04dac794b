// The rating prompt: "yes" stores the answer before the store is asked to
// open the game's page, "no" stores nothing; both close and then run the
// opener's action. And the rule the game-over screen follows: ask on every
// third game over until the player has said yes.
#include <gtest/gtest.h>

#include "game/screens/popups/rating.h"
#include "tests/game/support/front_fixture.h"

namespace FrontTests {
namespace {

class RatingTest : public FrontFixture {
 protected:
  RatingTest() { Boot(); }
  // Opened as the game-over screen opens it, with a record counting its actions.
  void OpenRating() {
    auto record = std::make_shared<Scenes::Popups::Rating::Data>();
    record->OnYes = [this] {
      yeses.push_back(Manager().FindPopup("Rating")->gameObject()->ActiveSelf() ? "while closing" : "after closing");
    };
    record->OnNo = [this] { ++noes; };
    Manager().Popup("Rating", true, record);
    Advance(0.3);
  }
  std::vector<std::string> yeses;
  int noes = 0;
};

TEST_F(RatingTest, YesRemembersTheAnswerOpensTheStoreAndThenRunsTheOpenersAction) {
  OpenRating();
  ASSERT_TRUE(Click("RatingYesBtn"));
  EXPECT_TRUE(G::HasRated());
  EXPECT_EQ(settings.GetInt("has_rated", 0), 1);
  EXPECT_EQ(device.OpenedUrls(), std::vector<std::string>{"market://details?id=com.vesk.upshot"});
  EXPECT_EQ(yeses, std::vector<std::string>{"while closing"}) << "the action does not wait for the transition";
  EXPECT_EQ(Manager().Current(), "Menu");
  Advance(0.3);
  EXPECT_FALSE(Manager().FindPopup("Rating")->gameObject()->ActiveSelf());
}

TEST_F(RatingTest, TheAnswerIsStoredBeforeTheStoreIsAsked) {
  // A device that looks at the stored answer when it is asked to open the store.
  class Watching final : public Engine::Device {
   public:
    explicit Watching(Engine::StoredSettings& s) : _s(s) {}
    void Vibrate() override {}
    Engine::Status OpenUrl(const std::string&) override {
      seenWhenAsked = _s.GetInt("has_rated", 0);
      return Engine::Status::Failure("no store here");
    }
    int seenWhenAsked = -1;

   private:
    Engine::StoredSettings& _s;
  } watching(settings);
  // The services started again on this device, in the running game.
  G::Reset();
  TestSupport::RunToEnd(*world, G::Init(Config(), Themes(), settings, watching));
  Manager().Popup("Rating", false, nullptr);
  ASSERT_TRUE(Click("RatingYesBtn"));
  EXPECT_EQ(watching.seenWhenAsked, 1);
  EXPECT_TRUE(Engine::Log::Contains(Engine::LogLevel::Warning, "no store here")) << "a store that fails is said";
  EXPECT_TRUE(G::HasRated()) << "rated even though no store opened";
}

TEST_F(RatingTest, NoStoresNothingClosesAndRunsTheOpenersAction) {
  OpenRating();
  ASSERT_TRUE(Click("RatingNoBtn"));
  EXPECT_FALSE(G::HasRated());
  EXPECT_EQ(settings.GetInt("has_rated", -1), -1) << "nothing written";
  EXPECT_TRUE(device.OpenedUrls().empty());
  EXPECT_EQ(noes, 1);
  EXPECT_EQ(Manager().Current(), "Menu");
}

TEST_F(RatingTest, AReopenedPromptConnectsEachButtonOnce) {
  for (int opening = 0; opening < 3; ++opening) {
    OpenRating();
    ASSERT_TRUE(Click("RatingNoBtn"));
    Advance(0.3);
  }
  EXPECT_EQ(noes, 3);
  OpenRating();
  ASSERT_TRUE(Click("RatingYesBtn"));
  EXPECT_EQ(yeses.size(), 1u);
  EXPECT_EQ(device.OpenedUrls().size(), 1u);
}

// The game overs of one process, each counted as the game-over screen counts
// it; a prompt that comes is answered as `answer` says.
TEST_F(RatingTest, ThePromptComesOnEveryThirdGameOverUntilThePlayerSaysYes) {
  struct Case {
    const char* Answer;  // what the player taps on each prompt
    std::vector<int> Asked;
  };
  for (const Case& c : {Case{"RatingNoBtn", {3, 6, 9, 12}}, Case{"RatingYesBtn", {3}}}) {
    SCOPED_TRACE(c.Answer);
    Restart();
    settings.SetInt("has_rated", 0);
    Boot();
    std::vector<int> asked;
    for (int gameOver = 1; gameOver <= 12; ++gameOver) {
      if (!Scenes::Popups::Rating::CountGameOver()) continue;
      asked.push_back(gameOver);
      OpenRating();
      ASSERT_TRUE(Click(c.Answer));
      Advance(0.3);
    }
    EXPECT_EQ(asked, c.Asked);
  }
  // Said yes: never again, in this process or the next, and nothing more is counted.
  const int counted = G::GameOverCounter;
  for (int gameOver = 0; gameOver < 9; ++gameOver) EXPECT_FALSE(Scenes::Popups::Rating::CountGameOver());
  EXPECT_EQ(G::GameOverCounter, counted);
  Restart();
  Boot();
  for (int gameOver = 0; gameOver < 9; ++gameOver) EXPECT_FALSE(Scenes::Popups::Rating::CountGameOver());
  EXPECT_EQ(G::GameOverCounter, 0);
}

TEST_F(RatingTest, TheCountStartsAgainWithEveryProcess) {
  EXPECT_FALSE(Scenes::Popups::Rating::CountGameOver());
  EXPECT_FALSE(Scenes::Popups::Rating::CountGameOver());
  Restart();
  Boot();
  EXPECT_FALSE(Scenes::Popups::Rating::CountGameOver()) << "the third of the earlier process is the first here";
  EXPECT_FALSE(Scenes::Popups::Rating::CountGameOver());
  EXPECT_TRUE(Scenes::Popups::Rating::CountGameOver());
}

}  // namespace
}  // namespace FrontTests
