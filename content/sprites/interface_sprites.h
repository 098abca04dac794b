#pragma once
// The menu's and the settings panel's icons, white on clear so that each is
// tinted where it is used: sound on and off, vibration on and off, settings,
// leaderboard, themes, close and video (an offer paid by watching one).
#include <string>
#include <vector>

#include "engine/render/bitmap.h"

namespace Content {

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

}  // namespace Content
