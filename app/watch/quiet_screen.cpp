/*
 * Forwards sound commands to the wrapped backend, leaving out the PlayClip ones while the owner is
 * quiet.
 */
#include "app/watch/quiet_screen.h"

#include <utility>

namespace App {

void QuietScreen::Sound::Submit(std::span<const Engine::AudioCommand> commands) {
  if (!_owner._quiet) {
    _owner._inner->GetAudio().Submit(commands);
    return;
  }
  _kept.clear();
  for (const Engine::AudioCommand& c : commands)
    if (c.Kind != Engine::AudioCommand::Type::PlayClip) _kept.push_back(c);
  // Other kinds still go through in their order; a batch of clips alone submits nothing.
  if (!_kept.empty()) _owner._inner->GetAudio().Submit(_kept);
}

QuietScreen::QuietScreen(std::unique_ptr<Engine::Backend> inner) : _inner(std::move(inner)) {}

}  // namespace App
