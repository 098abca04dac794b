#pragma once
// Every sprite the game draws, by the name scenes and the theme catalogue use,
// with the code that draws it and the size it is drawn at. Nothing is loaded
// from image files: the pictures are made on demand by the generators here.
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/bitmap.h"
#include "game/services/theme_config.h"

namespace Content {

using SpriteGenerator = std::function<Engine::Bitmap(int width, int height)>;

struct SpriteEntry {
  int Width = 0, Height = 0;  // the size it is made at unless asked otherwise
  SpriteGenerator Generate;
};

class SpriteCatalog {
 public:
  // The fixed sprites (tiles, ruby, strip, burst, banner, icons, panels) and, for each
  // theme, its thumbnail and background under the names the theme gives them.
  static SpriteCatalog ForThemes(const Vesk::ThemeConfig& themes);

  // A later entry under a name already present is ignored: the first one stays.
  void Add(std::string name, SpriteEntry entry);
  // The same, for a picture worth making at start-up: one that any session
  // shows after its first frame and that takes long enough to make to drop
  // the frame that first shows it (a popup's panel, the shop's thumbnails).
  void AddMadeEarly(std::string name, SpriteEntry entry);

  bool Has(std::string_view name) const { return Find(name) != nullptr; }
  const SpriteEntry* Find(std::string_view name) const;
  // The sprite at its own size, or at width x height; nothing for an unknown name.
  std::optional<Engine::Bitmap> Make(std::string_view name) const;
  std::optional<Engine::Bitmap> Make(std::string_view name, int width, int height) const;
  std::vector<std::string> Names() const;
  // The names added to be made early, in name order.
  std::vector<std::string> EarlyNames() const;

 private:
  std::map<std::string, SpriteEntry, std::less<>> _entries;
  std::set<std::string, std::less<>> _early;
};

}  // namespace Content
