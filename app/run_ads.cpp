#include "app/run_ads.h"

#include <charconv>

#include "app/game_app.h"
#include "game/services/ad_service.h"
#include "game/services/g.h"
#include "stand_ins/stand_ins.h"

namespace App {

namespace {
// Between the network's state and the service's two counts.
constexpr char kServiceMark = '|';

bool ReadCount(std::string_view& text, int& count) {
  auto [at, ec] = std::from_chars(text.data(), text.data() + text.size(), count);
  if (ec != std::errc() || count < 0 || count > Vesk::AdService::kLoadRetries) return false;
  text.remove_prefix(static_cast<std::size_t>(at - text.data()));
  return true;
}
}  // namespace

std::string SaveRunAds(GameApp& app) {
  std::string state = app.StandIns().Ads().SaveState();
  if (const Vesk::AdService* service = ::G::AdService()) {
    state += kServiceMark;
    state += std::to_string(service->BannerRetriesLeft()) + ' ' + std::to_string(service->RewardRetriesLeft());
  }
  return state;
}

bool RestoreRunAds(GameApp& app, std::string_view state) {
  const std::size_t mark = state.find(kServiceMark);
  Vesk::AdService* service = ::G::AdService();
  if ((mark != std::string_view::npos) != (service != nullptr)) return false;
  int banner = 0, reward = 0;
  if (service) {
    std::string_view counts = state.substr(mark + 1);
    if (!ReadCount(counts, banner) || counts.empty() || counts.front() != ' ') return false;
    counts.remove_prefix(1);
    if (!ReadCount(counts, reward) || !counts.empty()) return false;
  }
  if (!app.StandIns().Ads().RestoreState(state.substr(0, mark))) return false;
  if (service) service->SetRetriesLeft(banner, reward);
  return true;
}

}  // namespace App
