#pragma once
// Where autoplay meets the end of a run, kept in one place so that it
// follows the game's own screens. When the game opens its end-of-run popups,
// the bot answers them by their buttons' names: the one-more-chance offer
// ("OMC": "WatchBtn" takes it, "CloseBtn" declines it), the game-over popup
// ("GameOver": "ReplayBtn"), and whatever opens on the way (a milestone's
// "ContinueBtn", the rating prompt's "NoBtn", an ad's close button). While
// the game ends a run without a popup, the dead zone's first report of a
// number at rest ends it, and the next run starts through the controller's
// own replay.
#include <memory>

namespace Gameplay {
class GameController;
}

namespace App {

class GameApp;

class RunEnd {
 public:
  enum class Phase {
    Playing,  // the run goes on (shots, pauses and popups on the way included)
    Offer,    // the one-more-chance offer waits for an answer
    Over,     // the run has ended: game over
  };

  RunEnd(GameApp& app, Gameplay::GameController& controller);
  // Looks once a frame; answers the popups on the way itself.
  Phase Look();
  // Presses the offer's button for this answer; false while it is not shown
  // (the decline button shows only in the second half of the countdown).
  bool AnswerOffer(bool take);
  // From Over: starts the next run as a player would. False when no new run
  // could be started.
  bool Replay();

  int Offers() const { return _offers; }
  int OffersTaken() const { return _offersTaken; }
  // Clears the counts for the next run.
  void NextRun();

 private:
  const char* topPopup() const;

  GameApp& _app;
  Gameplay::GameController& _controller;
  // Shared with the dead zone's handler, which may outlive this object.
  std::shared_ptr<bool> _deadWithoutGameOver = std::make_shared<bool>(false);
  bool _offerOpen = false;
  int _offers = 0;
  int _offersTaken = 0;
};

}  // namespace App
