#pragma once
// The parts of the phone itself the game asks for, beyond screen, input and sound.
// Backends implement it; RecordingDevice is the headless one and the one tests use.
#include <string>
#include <vector>

#include "engine/core/result.h"

namespace Engine {

// What the game asks of the display and the input at start-up. A backend
// honours what it can and keeps the rest for whoever asks.
struct DeviceSettings {
  int TargetFrameRate = -1;  // frames a second; -1 leaves it to the platform
  int VSyncCount = 1;        // 0 turns vertical sync off
  bool NeverSleep = false;   // keep the screen on while the game runs
  bool MultiTouch = true;    // false reports only one touch
  bool FullScreen = false;
  // Where a store link ("market://details?id=ID") goes on a machine without a
  // store app: this address followed by ID (an http or https address).
  std::string StoreWebPage;
  bool operator==(const DeviceSettings&) const = default;
};

class Device {
 public:
  virtual ~Device() = default;
  // One short vibration; a device without a motor ignores it.
  virtual void Vibrate() = 0;

  virtual void Apply(const DeviceSettings& settings) { _settings = settings; }
  const DeviceSettings& Settings() const { return _settings; }

  // Asks the system to open an address: a web page, or a store link. Done when
  // it was handed over, else the sentence saying why not. By default the
  // desktop's browser opens it (see url_open.h).
  virtual Status OpenUrl(const std::string& url);

  // The game asks to end the application: the frame loop ends it once the
  // current frame is over.
  void Quit() { _quitRequested = true; }
  bool QuitRequested() const { return _quitRequested; }

 private:
  DeviceSettings _settings;
  bool _quitRequested = false;
};

// Has no hardware: remembers what it was asked to do so that runs and tests can check it.
class RecordingDevice final : public Device {
 public:
  void Vibrate() override { ++_vibrateCount; }
  int VibrateCount() const { return _vibrateCount; }
  // Recorded, never opened.
  Status OpenUrl(const std::string& url) override {
    _openedUrls.push_back(url);
    return Done{};
  }
  const std::vector<std::string>& OpenedUrls() const { return _openedUrls; }

 private:
  int _vibrateCount = 0;
  std::vector<std::string> _openedUrls;
};

}  // namespace Engine
