/*
 * Turns an ad kind into a fixed lower-case word; a value outside the enumeration reads as "none".
 */
#include "stand_ins/ads/ad_showing.h"

namespace Sdk {

const char* ToString(AdKind kind) {
  switch (kind) {
    case AdKind::None:
      return "none";
    case AdKind::Banner:
      return "banner";
    case AdKind::Interstitial:
      return "interstitial";
    case AdKind::Rewarded:
      return "rewarded";
  }
  return "none";
}

}  // namespace Sdk
