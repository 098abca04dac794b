/*
 * Turns a reachability answer into its enumerator's name, as a string literal the caller must not
 * free.
 */
#include "engine/backend/reachability.h"

namespace Engine {

const char* ToString(NetworkReachability reachability) {
  switch (reachability) {
    case NetworkReachability::NotReachable:
      return "NotReachable";
    case NetworkReachability::ReachableViaCarrierDataNetwork:
      return "ReachableViaCarrierDataNetwork";
    case NetworkReachability::ReachableViaLocalAreaNetwork:
      return "ReachableViaLocalAreaNetwork";
  }
  // Reached only by a value outside the enumerators.
  return "NotReachable";
}

}  // namespace Engine
