#pragma once
// The colours of every screen and popup, named for what they are used for, so
// that a button, a panel or a caption looks the same wherever it is.
#include "engine/core/math.h"

namespace Content::Palette {

inline constexpr Engine::Color Night{0.118f, 0.133f, 0.2f, 1};  // a screen's backdrop
inline constexpr Engine::Color Panel{0.15f, 0.16f, 0.21f, 1};   // a popup's panel
inline constexpr Engine::Color Shade{0, 0, 0, 0.45f};           // a panel laid over another
inline constexpr Engine::Color Text{0.96f, 0.96f, 0.98f, 1};    // words on the dark
inline constexpr Engine::Color Muted{0.70f, 0.72f, 0.80f, 1};   // captions and hints
inline constexpr Engine::Color Ink{0.12f, 0.12f, 0.16f, 1};     // words on a light plate
inline constexpr Engine::Color Plate{1, 1, 1, 0.92f};           // a light plate under words
inline constexpr Engine::Color White{1, 1, 1, 1};               // pictures shown as drawn
inline constexpr Engine::Color Gold{0.98f, 0.74f, 0.18f, 1};    // the best score, the countdown

// Buttons, by what they do.
inline constexpr Engine::Color Go{0.20f, 0.75f, 0.45f, 1};     // the way on: play, replay, resume
inline constexpr Engine::Color Other{0.2f, 0.42f, 0.78f, 1};   // somewhere else: themes, scores, share
inline constexpr Engine::Color Plain{0.36f, 0.39f, 0.50f, 1};  // leaving, declining, settings
inline constexpr Engine::Color Close{0.75f, 0.25f, 0.22f, 1};  // closing a screen

// The stand-ins' screens. An ad looks like none of the game's screens, as a real
// one would; the leaderboard is the games services' own dark screen.
inline constexpr Engine::Color AdPaper{0.93f, 0.93f, 0.88f, 1};
inline constexpr Engine::Color AdInk{0.3f, 0.3f, 0.3f, 1};
inline constexpr Engine::Color AdScreen{0.08f, 0.08f, 0.1f, 1};
inline constexpr Engine::Color AdTrack{0.3f, 0.3f, 0.3f, 1};
inline constexpr Engine::Color BoardScreen{0.1f, 0.12f, 0.18f, 0.97f};
inline constexpr Engine::Color BoardRow{0.9f, 0.9f, 0.9f, 1};
inline constexpr Engine::Color Clear{0, 0, 0, 0};

}  // namespace Content::Palette
