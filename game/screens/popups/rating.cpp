/*
 * Counts finished runs to decide when to ask for a rating, and carries out the two answers. The
 * base popup calls onYes or onNo once per opening; both close the popup first and run the opener's
 * action last.
 */
#include "game/screens/popups/rating.h"

#include "engine/backend/device.h"
#include "engine/core/log.h"
#include "game/framework/player_prefs.h"
#include "game/framework/scene_manager.h"
#include "game/services/c.h"
#include "game/services/g.h"

namespace Scenes::Popups {
namespace {
constexpr int kAskEvery = 3;
}  // namespace

bool Rating::CountGameOver() {
  if (G::HasRated()) return false;
  ++G::GameOverCounter;
  // The counter goes up before the test, so from 0 the calls answer false, false, true, and true
  // again at 6.
  return G::GameOverCounter % kAskEvery == 0;
}

std::string Rating::StoreLink() { return std::string(C::Store::MarketDetails) + C::ApplicationIdentifier; }

void Rating::onYes() {
  // Stored first: the answer counts even when no store opens.
  Vesk::PlayerPrefs::SetInt(C::SettingKeys::HasRated, 1);
  if (Engine::Device* device = G::Device())
    if (const Engine::Status opened = device->OpenUrl(StoreLink()); !opened) Engine::Log::Warning(opened.Error());
  // The local copy keeps the record alive if closing or the action replaces _data.
  std::shared_ptr<Data> data = _data;
  if (Vesk::SceneManager* manager = Vesk::SceneManager::Instance()) manager->Close(true);
  if (data && data->OnYes) data->OnYes();
}

void Rating::onNo() {
  std::shared_ptr<Data> data = _data;
  if (Vesk::SceneManager* manager = Vesk::SceneManager::Instance()) manager->Close(true);
  if (data && data->OnNo) data->OnNo();
}

}  // namespace Scenes::Popups
