#pragma once
// The player's rubies, shown beside the score during a run: the count follows
// the profile, and when it grows (a ruby collected) the count swells and
// glows gold for a moment.
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace Engine {
class Label;
}

namespace Gameplay {

class RubyBalance : public Engine::ComponentOf<RubyBalance> {
 public:
  Engine::Ref<Engine::Label> CountText;
  static constexpr auto SceneFields = Engine::Fields(&RubyBalance::CountText);

  static constexpr float kGlowSeconds = 0.5f;
  static constexpr float kSwell = 0.35f;  // share of the font size added at the glow's start

  void Start() override;
  void Update() override;
  int Shown() const { return _shown; }

 private:
  void show(int rubies);

  int _shown = -1;
  float _restSize = 0;
  float _glowLeft = 0;
};

}  // namespace Gameplay
