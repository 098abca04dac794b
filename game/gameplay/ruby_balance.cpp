/*
 * Keeps a label showing the profile's ruby count and makes it swell and turn gold after a gain.
 * Update polls the profile and compares it with _shown; a rise starts the _glowLeft timer, from
 * which size and tint are worked out until it runs down.
 */
#include "game/gameplay/ruby_balance.h"

#include <string>

#include "engine/core/world.h"
#include "engine/ui/graphic.h"
#include "game/services/g.h"
#include "game/services/profile_service.h"

namespace Gameplay {
namespace {
constexpr Engine::Color kRest{1, 1, 1, 1};
constexpr Engine::Color kGold{1, 0.82f, 0.25f, 1};
}  // namespace

void RubyBalance::Start() {
  if (Engine::Label* label = CountText.Get()) _restSize = label->FontSize;
  const Vesk::ProfileService* profile = G::ProfileService();
  show(profile ? profile->Ruby() : 0);
  _glowLeft = 0;
}

void RubyBalance::Update() {
  Engine::Label* label = CountText.Get();
  if (!label) return;
  const Vesk::ProfileService* profile = G::ProfileService();
  int rubies = profile ? profile->Ruby() : 0;
  if (rubies != _shown) {
    // Only a gain glows; spending (the one more chance) just shows the new count.
    if (_shown >= 0 && rubies > _shown) _glowLeft = kGlowSeconds;
    show(rubies);
  }
  if (_glowLeft <= 0) return;
  // Real time: the count glows even while the game's clock stands still.
  _glowLeft -= world().Time().UnscaledDeltaTime();
  // Falls from 1 to exactly 0, so the last step restores the resting size and tint; halfway, the
  // text is 1.175 times its size.
  float t = _glowLeft > 0 ? _glowLeft / kGlowSeconds : 0;
  label->FontSize = _restSize * (1 + kSwell * t);
  label->Tint = {kRest.r + (kGold.r - kRest.r) * t, kRest.g + (kGold.g - kRest.g) * t,
                 kRest.b + (kGold.b - kRest.b) * t, 1};
}

void RubyBalance::show(int rubies) {
  _shown = rubies;
  if (Engine::Label* label = CountText.Get()) {
    label->Text = std::to_string(rubies);
    // A running glow sets size and tint itself in Update.
    if (_glowLeft > 0) return;
    label->Tint = kRest;
    if (_restSize > 0) label->FontSize = _restSize;
  }
}

}  // namespace Gameplay
