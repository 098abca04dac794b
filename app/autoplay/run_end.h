#pragma once
// Where autoplay meets the game's screens, kept in one place: it finds the
// running game's controller anew after every scene load and answers, by
// their buttons' names, whatever stands between the bot and the board: the
// menu ("Menu": PlayBtn), the start button, the one-more-chance offer
// ("OMC": WatchBtn takes it, CloseBtn declines it), a full-screen ad
// (AdCloseBtn once it may close), a milestone's congratulation, the rating
// prompt ("Rating": RatingNoBtn), and the game-over popup ("GameOver": ReplayBtn).
#include <string>

#include "engine/core/object.h"

namespace Gameplay {
class GameController;
}
namespace Vesk {
class SceneManager;
}

namespace App {

class GameApp;

// How the bot answers the one-more-chance offer.
enum class OfferAnswer {
  Decline,  // the close button, once it shows
  Video,    // watch a rewarded video to its end, when one is ready
  Rubies,   // pay with rubies, when no video is ready and the balance allows
};
// "decline", "video", "rubies"; false for any other text.
bool ParseOfferAnswer(const std::string& text, OfferAnswer& out);
const char* ToString(OfferAnswer answer);

class RunEnd {
 public:
  enum class Phase {
    Playing,  // a run is under way: the board takes shots when its state says so
    Waiting,  // something else is on the way (a popup, an ad, a transition, the menu)
    Offer,    // the one-more-chance offer waits for an answer
    Over,     // the game-over popup is up: the run has ended
  };

  RunEnd(GameApp& app, OfferAnswer answer);
  // The running game's controller; null while no gameplay scene is loaded.
  Gameplay::GameController* Controller();
  // Looks once a frame. Presses what only needs pressing for a run to go
  // on (each press runs two frames); true when it pressed something.
  Phase Look(bool& pressed);
  // Gives the offer this adapter's answer when it can; false while it
  // cannot yet (the close button hidden, no video ready).
  bool AnswerOffer();
  // From Over: presses replay; false while the button cannot be pressed.
  bool Replay();

  // A full-screen ad is up (it counts down: the game waits on it, it does not hang).
  bool AdOnScreen() const;
  // Where the game stands, for a message: "state GAMEOVER, GameOver on top, no ad".
  std::string Describe();

  int Offers() const { return _offers; }
  int OffersTaken() const { return _offersTaken; }
  // Clears the counts for the next run.
  void NextRun();

 private:
  // The first scene's screen manager, once it is there. Asking the manager's
  // own Instance before that would make an empty one that wins over it.
  Vesk::SceneManager* manager();
  std::string topPopup();
  bool closeShown();

  GameApp& _app;
  OfferAnswer _answer;
  Engine::Ref<Gameplay::GameController> _controller;
  Engine::Ref<Vesk::SceneManager> _manager;
  bool _offerOpen = false;
  int _offers = 0;
  int _offersTaken = 0;
};

}  // namespace App
