#include "app/outside_services.h"

#include "app/share_toast.h"
#include "content/stand_in_screens.h"
#include "engine/core/world.h"
#include "game/framework/scene_manager.h"
#include "game/services/sharing.h"

namespace App {

Engine::Result<std::unique_ptr<OutsideServices>> OutsideServices::Start(Engine::World& world,
                                                                        const Sdk::StandInOptions& options) {
  // The constructor is private, so std::make_unique cannot reach it.
  std::unique_ptr<OutsideServices> services(new OutsideServices());
  Engine::Result<std::unique_ptr<Sdk::StandIns>> created = Sdk::StandIns::Create(options);
  if (!created) return Engine::Result<std::unique_ptr<OutsideServices>>::Failure(created.Error());
  services->_standIns = created.Take();
  Sdk::StandIns& standIns = *services->_standIns;
  standIns.Install(world);
  Content::BuildStandInScreens(world, standIns);
  standIns.Share().OnShared.Add([](const Sdk::ShareResult& result) {
    if (Vesk::SceneManager* screens = Vesk::SceneManager::Instance()) screens->Toast(ShareToastText(result));
  });
  // A copy of the game that saves nothing says so on screen once, not only in the log.
  standIns.ShowNotice = [](const std::string& text) {
    Vesk::SceneManager* screens = Vesk::SceneManager::Instance();
    // False tells the caller that there was no screen to show the text on.
    if (!screens) return false;
    screens->Toast(text);
    return true;
  };
  Vesk::Sharing::Use(&standIns.Share());
  Vesk::SceneManager::SetOverlayBack([&standIns] { return AnswerBack(standIns); });
  return Engine::Result<std::unique_ptr<OutsideServices>>(std::move(services));
}

bool OutsideServices::AnswerBack(Sdk::StandIns& standIns) {
  Sdk::SimulatedAdNetwork& ads = standIns.Ads();
  const Sdk::AdShowing showing = ads.Showing();
  // Another kind of ad, or none, leaves the key to the leaderboard below.
  if (showing.Kind == Sdk::AdKind::Interstitial || showing.Kind == Sdk::AdKind::Rewarded) {
    // A full-screen ad keeps the key until it may be closed, as a phone's ad does.
    if (showing.CanClose) ads.Close();
    return true;
  }
  return standIns.Games().CloseLeaderboard();
}

OutsideServices::~OutsideServices() {
  // The sheet is withdrawn only while it is still this object's, so one that another start has put
  // in its place stays.
  if (_standIns && Vesk::Sharing::Sheet() == &_standIns->Share()) Vesk::Sharing::Use(nullptr);
  if (_standIns) Vesk::SceneManager::SetOverlayBack({});
}

}  // namespace App
