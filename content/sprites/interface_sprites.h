#pragma once
// The interface's own pieces. The panels, buttons and icons are white on clear, so
// each is tinted where it is used; the ruby alone keeps its own colours.
#include <string>
#include <vector>

#include "engine/render/bitmap.h"

namespace Content {

// The flat pieces the board and the interface are laid on.
// A translucent dark band with a light rim, the launch strip's backing: reads on light
// and on dark boards alike (not tinted).
Engine::Bitmap MakeStripBackground(int width, int height);
// A rounded panel of white.
Engine::Bitmap MakeRoundedPanel(int width, int height, float cornerFraction);
// A white pill with a darker lower lip, for buttons.
Engine::Bitmap MakePillButton(int width, int height);
// Opaque white everywhere: the plain cover.
Engine::Bitmap MakeSolid(int width, int height);

// The menu's and the settings panel's icons: sound on and off, vibration on and off,
// settings, leaderboard, themes, close and video (an offer paid by watching one).
enum class InterfaceIcon { SoundOn, SoundOff, VibrateOn, VibrateOff, Settings, Leaderboard, Themes, Close, Video };

inline const std::vector<InterfaceIcon>& AllInterfaceIcons() {
  static const std::vector<InterfaceIcon> icons{
      InterfaceIcon::SoundOn,    InterfaceIcon::SoundOff, InterfaceIcon::VibrateOn,
      InterfaceIcon::VibrateOff, InterfaceIcon::Settings, InterfaceIcon::Leaderboard,
      InterfaceIcon::Themes,     InterfaceIcon::Close,    InterfaceIcon::Video};
  return icons;
}

// The sprite name scenes use, "icon/sound_on" and so on.
std::string InterfaceIconName(InterfaceIcon icon);
Engine::Bitmap MakeInterfaceIcon(InterfaceIcon icon, int width, int height);

// The gameplay screen's pause sign: two upright rounded bars side by side.
Engine::Bitmap MakePauseIcon(int width, int height);

// The ruby, the game's soft currency: a cut red gem with lit facets and a sparkle,
// drawn in its own colours.
Engine::Bitmap MakeRuby(int width, int height);

}  // namespace Content
