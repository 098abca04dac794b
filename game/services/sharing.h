#pragma once
// The system's share sheet as the game's popups reach it. Start-up hands over
// the platform's sheet; until it does, nothing is shared.
#include <string>

namespace Sdk {
class ShareSheet;
}

namespace Vesk {

class Sharing {
 public:
  // The sheet from now on; it must outlive its use (null: none).
  static void Use(Sdk::ShareSheet* sheet) { _sheet = sheet; }
  static Sdk::ShareSheet* Sheet() { return _sheet; }

  // The game's page on the store's website: the app-details address followed by
  // the application's identifier.
  static std::string StorePageText();

 private:
  static inline Sdk::ShareSheet* _sheet = nullptr;
};

}  // namespace Vesk
