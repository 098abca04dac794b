#include "game/screens/popups/congratulation.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_rect.h"
#include "game/gameplay/number.h"
#include "game/gameplay/number_look.h"
#include "game/screens/popups/popup_buttons.h"
#include "game/services/ad_service.h"
#include "game/services/g.h"

namespace Scenes::Popups {

void Congratulation::OnActived(Vesk::DataPtr data) {
  _data = Vesk::As<Data>(data);
  _continued = false;
  showTile(_data ? _data->Number : 0);
}

// The board's look of the value on the current theme: shape, tint, rings in
// the digits' colour, and the digits inside the rings.
void Congratulation::showTile(int number) {
  using Gameplay::Number;
  const int trip = Gameplay::LadderTrip(number);
  const Engine::Color ink = Number::GetTextColorByNumber(number);
  const std::string& shape = Number::GetSpriteByNumber(number);
  Engine::Image* tile = NumberImage.Get();
  if (tile) {
    tile->Sprite = shape;
    tile->Tint = Number::GetColorByNumber(number);
  }
  if (Engine::Image* rings = NumberRings.Get()) {
    rings->Sprite = Gameplay::MarkSpriteFor(shape, trip);
    // Hidden by its colour alone when there are none, as on the board.
    rings->Tint = {ink.r, ink.g, ink.b, trip > 0 ? ink.a : 0.0f};
  }
  if (Engine::Label* text = NumberText.Get()) {
    text->Text = Gameplay::TileLabel(number);
    text->Tint = ink;
    auto* box = text->gameObject()->GetComponent<Engine::UIRect>();
    auto* tileBox = tile ? tile->gameObject()->GetComponent<Engine::UIRect>() : nullptr;
    if (box && tileBox) box->SizeDelta.x = Gameplay::DigitShareFor(trip) * tileBox->SizeDelta.x;
  }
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
