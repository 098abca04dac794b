#pragma once
// The system's share sheet as the game's popups reach it. Start-up hands over
// the platform's sheet; until it does, nothing is shared.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Sdk {
class ShareSheet;
}

namespace Vesk {

class Sharing {
 public:
  // The sheet from now on; it must outlive its use (null: none).
  static void Use(Sdk::ShareSheet* sheet) { _sheet = sheet; }
  static Sdk::ShareSheet* Sheet() { return _sheet; }
  // Where the finished run's replay comes from, to share beside its picture
  // (empty: none; no bytes: nothing to attach).
  using ReplaySource = std::function<std::vector<std::uint8_t>()>;
  static void UseRunReplay(ReplaySource source) { _runReplay = std::move(source); }
  static std::vector<std::uint8_t> RunReplay() { return _runReplay ? _runReplay() : std::vector<std::uint8_t>{}; }
  // The replay's name beside the shared picture.
  static constexpr const char* kRunReplayFileName = "shared_run.replay";

  // The game's page on the store's website: the app-details address followed by
  // the application's identifier.
  static std::string StorePageText();

 private:
  static inline Sdk::ShareSheet* _sheet = nullptr;
  static inline ReplaySource _runReplay;
};

}  // namespace Vesk
