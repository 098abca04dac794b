#pragma once
// The parts of the phone itself the game asks for, beyond screen, input and sound.
// Backends implement it; RecordingDevice is the headless one and the one tests use.

namespace Engine {

class Device {
 public:
  virtual ~Device() = default;
  // One short vibration; a device without a motor ignores it.
  virtual void Vibrate() = 0;
};

// Has no hardware: remembers what it was asked to do so that runs and tests can check it.
class RecordingDevice final : public Device {
 public:
  void Vibrate() override { ++_vibrateCount; }
  int VibrateCount() const { return _vibrateCount; }

 private:
  int _vibrateCount = 0;
};

}  // namespace Engine
