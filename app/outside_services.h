#pragma once
// The outside services a running game talks to, as our stand-ins: made from the
// data folder's settings files and the command line, put in the world with
// their own screens (ads, leaderboard), and the share sheet handed to the
// popups (a share shows a toast saying where the picture went). The first
// scene starts the game's leaderboard and ad services over them (G.Init).
// Their screens answer the back key before the game does.
#include <memory>
#include <string>

#include "engine/core/result.h"
#include "stand_ins/stand_ins.h"

namespace Engine {
class World;
}

namespace App {

class OutsideServices {
 public:
  // A failure when an option text is wrong. The world must not outlive the result.
  static Engine::Result<std::unique_ptr<OutsideServices>> Start(Engine::World& world,
                                                                const Sdk::StandInOptions& options);
  ~OutsideServices();
  OutsideServices(const OutsideServices&) = delete;
  OutsideServices& operator=(const OutsideServices&) = delete;

  Sdk::StandIns& StandIns() { return *_standIns; }
  // The back key over the stand-ins' own screens: closes a full-screen ad once
  // it may be closed (and keeps the key while it may not), else the
  // leaderboard screen; false when neither is up.
  static bool AnswerBack(Sdk::StandIns& standIns);

 private:
  OutsideServices() = default;
  std::unique_ptr<Sdk::StandIns> _standIns;
};

}  // namespace App
