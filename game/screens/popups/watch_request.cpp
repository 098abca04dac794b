/*
 * Keeps the request as one flag, so several Asks before a Take count once.
 */
#include "game/screens/popups/watch_request.h"

namespace Scenes::Popups::WatchRequest {
namespace {
bool asked = false;
}  // namespace

void Ask() { asked = true; }

bool Take() {
  const bool was = asked;
  asked = false;
  return was;
}

}  // namespace Scenes::Popups::WatchRequest
