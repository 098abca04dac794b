#pragma once
// What the ad stand-in has on the screen, for its views and for the runner: a view
// reads this and calls Close or Skip, nothing else.
#include <string>

namespace Sdk {

enum class AdKind { None, Banner, Interstitial, Rewarded };

// "none", "banner", "interstitial", "rewarded".
const char* ToString(AdKind kind);

struct AdShowing {
  // A full-screen ad when one is up, else the banner when it is visible, else none.
  AdKind Kind = AdKind::None;
  // Interstitial: until its close button appears; rewarded: until the video ends.
  double SecondsLeft = 0;
  // Rewarded: the share of the video played, 0 to 1.
  double Progress = 0;
  bool CanClose = false;       // the close button is up
  bool CanSkip = false;        // a rewarded video still playing may be given up, without reward
  bool BannerVisible = false;  // also while a full-screen ad covers it
};

}  // namespace Sdk
