#pragma once
// A stand-in that lives on real time: loads that take a while, a video that plays, an
// answer that arrives later. The game's main loop ticks it once a frame.
namespace Sdk {

class Tickable {
 public:
  virtual ~Tickable() = default;
  virtual void Tick(double realSeconds) = 0;
};

}  // namespace Sdk
