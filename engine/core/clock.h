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
  float DeltaTime() const { return _inFixedStep ? _fixedDelta : _delta; }
  float UnscaledDeltaTime() const { return _unscaledDelta; }
  double Time() const { return _gameTime; }
  double RealTime() const { return _realTime; }
  uint64_t FrameCount() const { return _frame; }

  float TimeScale() const { return _timeScale; }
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
  Reading Read() const;
  void Set(const Reading& reading);
  float MaximumDeltaTime() const { return _maxDelta; }

 private:
  double _realTime = 0;
  double _gameTime = 0;
  float _delta = 0;
  float _unscaledDelta = 0;
  float _timeScale = 1;
  float _fixedDelta = 0.02f;
  float _maxDelta = 1.0f / 3.0f;
  double _fixedAccumulator = 0;
  uint64_t _frame = 0;
  bool _inFixedStep = false;
};

}  // namespace Engine
