#pragma once
// One world's time: real time as measured, game time scaled by the time scale
// and capped per frame, and the fixed-step schedule fed by game time.
#include <cstdint>

namespace Engine {

class Clock {
 public:
  // Starts a frame that lasted `interval` real seconds. A time scale written
  // during the previous frame takes effect here.
  void BeginFrame(double interval);
  // How many fixed steps this frame runs (0 at time scale 0).
  int TakeFixedSteps();
  void BeginFixedStep() { _inFixedStep = true; }
  void EndFixedStep() { _inFixedStep = false; }
  bool InFixedStep() const { return _inFixedStep; }

  // Inside a fixed step (FixedUpdate, trigger callbacks) the step's length.
  float DeltaTime() const { return _inFixedStep ? _fixedDelta : _now.delta; }
  float UnscaledDeltaTime() const { return _now.unscaledDelta; }
  double Time() const { return _now.gameTime; }
  double RealTime() const { return _now.realTime; }
  uint64_t FrameCount() const { return _now.frame; }

  float TimeScale() const { return _now.timeScale; }
  void SetTimeScale(float scale);  // negative values are ignored

  float FixedDeltaTime() const { return _fixedDelta; }

  // What the clock holds from one moment to the next: a replay of one run
  // starts its game's clock where the run's stood as it began.
  struct Reading {
    double realTime = 0;
    double gameTime = 0;
    float delta = 0;
    float unscaledDelta = 0;
    float timeScale = 1;
    double fixedAccumulator = 0;
    uint64_t frame = 0;
    bool operator==(const Reading&) const = default;
  };
  Reading Read() const { return _now; }
  void Set(const Reading& reading) { _now = reading; }
  float MaximumDeltaTime() const { return _maxDelta; }

 private:
  Reading _now;
  float _fixedDelta = 0.02f;
  float _maxDelta = 1.0f / 3.0f;
  bool _inFixedStep = false;
};

}  // namespace Engine
