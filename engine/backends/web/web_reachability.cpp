/*
 * Reads the browser's online flag afresh on each query and caches nothing, so two calls may
 * differ.
 */
#include "engine/backends/web/web_reachability.h"

#include <emscripten.h>

namespace Engine::Web {
namespace {
// clang-format off
EM_JS(int, upshot_navigator_online, (), { return navigator.onLine ? 1 : 0; });
// clang-format on
}  // namespace

NetworkReachability WebReachability::InternetReachability() {
  // The flag carries no connection type, so mobile data also reports as local area network.
  return upshot_navigator_online() ? NetworkReachability::ReachableViaLocalAreaNetwork
                                   : NetworkReachability::NotReachable;
}

}  // namespace Engine::Web
