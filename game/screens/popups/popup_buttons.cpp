/*
 * Chooses between showing and loading by the ad service's state at the moment of the call, and
 * does nothing without a service.
 */
#include "game/screens/popups/popup_buttons.h"

#include "game/services/ad_service.h"
#include "game/services/g.h"

namespace Scenes::Popups {

void InterstitialStep() {
  Vesk::AdService* ads = G::AdService();
  if (!ads) return;
  if (ads->IsInterstitialLoaded())
    ads->ShowInterstitial();
  else
    ads->PreloadInterstitial();
}

}  // namespace Scenes::Popups
