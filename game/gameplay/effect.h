#pragma once
// A short-lived scene object made from a template by the effect controller: it
// waits its duration of game time and then removes itself through the asset
// cache, back to its pool when its template is pooled.
#include <cstdint>

#include "engine/core/component.h"

namespace Gameplay {

class Effect : public Engine::ComponentOf<Effect> {
 public:
  enum class Type : int32_t { BLOCK_DESTROY = 0, SCORE = 1, NEW_HIGHSCORE = 2 };

  // Authored on the template.
  bool AutoDestroy = true;
  float Duration = 1;
  void SetEffectType(Type type) { _type = type; }

  Type EffectType() const { return _type; }
  // Seconds of game time left before it removes itself; 0 when it stays.
  float TimeLeft() const;

  // Starts the timer; called by the controller each time the effect is handed out.
  virtual void Init();
  // Removes the effect now, ending its tweens.
  virtual void DoDestroy();

  void Update() override;

 private:
  Type _type = Type::BLOCK_DESTROY;
  // The timer runs on the game clock's time rather than on a sum of frame
  // lengths, so an effect lasts the same whichever update stage made it.
  bool _timing = false;
  double _endTime = 0;

 public:
  static constexpr auto SceneFields = Engine::Fields(&Effect::AutoDestroy, &Effect::Duration, &Effect::_type);
};

const char* ToString(Effect::Type type);

}  // namespace Gameplay
