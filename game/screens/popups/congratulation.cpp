/*
 * Shows a milestone number on its tile and tells the opener, once per opening, that the player
 * wants to go on. OnActived stores the record that the later steps use, and OnShown connects the
 * button. A press either continues at once or first shows a loaded interstitial and continues from
 * its closing event.
 */
#include "game/screens/popups/congratulation.h"

#include <string>

#include "engine/ui/graphic.h"
#include "game/gameplay/number.h"
#include "game/screens/popups/popup_buttons.h"
#include "game/services/ad_service.h"
#include "game/services/g.h"

namespace Scenes::Popups {

void Congratulation::OnActived(Vesk::DataPtr data) {
  _data = Vesk::As<Data>(data);
  _continued = false;
  const int number = _data ? _data->Number : 0;
  if (Engine::Label* text = NumberText.Get()) {
    text->Text = std::to_string(number);
    // Readable on the tile, as on the board.
    text->Tint = Gameplay::Number::GetTextColorByNumber(number);
  }
  if (Engine::Image* tile = NumberImage.Get()) tile->Tint = Gameplay::Number::GetColorByNumber(number);
}

void Congratulation::OnShown(Vesk::DataPtr /*data*/) {
  Connect(ContinueBtn, [this] { onCountinue(); });
}

void Congratulation::onCountinue() {
  if (_continued) return;
  Vesk::AdService* ads = G::AdService();
  if (ads && ads->IsInterstitialLoaded()) {
    // Listening once, however often continue is pressed.
    ads->OnInterstitialAdClosed.Remove(_interstitialClosed);
    // Subscribed before the ad is shown, so a closing reported during that call is not missed.
    _interstitialClosed = ads->OnInterstitialAdClosed.Add([this] { onInterstitialAdClosed(); });
    ads->ShowInterstitial();
    return;
  }
  // No ad is ready, so one is requested for later and the player goes on without waiting.
  if (ads) ads->PreloadInterstitial();
  callContinue();
}

void Congratulation::onInterstitialAdClosed() {
  if (Vesk::AdService* ads = G::AdService()) ads->OnInterstitialAdClosed.Remove(_interstitialClosed);
  _interstitialClosed = 0;
  callContinue();
}

void Congratulation::callContinue() {
  if (_continued) return;
  // Set before the callback, which may open this popup again: setting it afterwards would
  // overwrite the false stored by the new opening.
  _continued = true;
  if (_data && _data->OnContinue) _data->OnContinue();
}

void Congratulation::OnHidden() {
  Disconnect(ContinueBtn);
  // Left without continuing (a screen change): a later interstitial is not ours.
  if (Vesk::AdService* ads = G::AdService()) ads->OnInterstitialAdClosed.Remove(_interstitialClosed);
  _interstitialClosed = 0;
}

}  // namespace Scenes::Popups
