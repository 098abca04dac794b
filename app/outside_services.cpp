#include "app/outside_services.h"

#include "engine/core/world.h"
#include "game/framework/scene_manager.h"
#include "game/services/sharing.h"

namespace App {

std::unique_ptr<OutsideServices> OutsideServices::Start(Engine::World& world, const Sdk::StandInOptions& options,
                                                        std::string& error) {
  std::unique_ptr<OutsideServices> services(new OutsideServices());
  services->_standIns = Sdk::StandIns::Create(options, error);
  if (!services->_standIns) return nullptr;
  Sdk::StandIns& standIns = *services->_standIns;
  standIns.Install(world);
  standIns.Share().OnShared.Add([](const Sdk::ShareResult& result) {
    if (Vesk::SceneManager* screens = Vesk::SceneManager::Instance()) screens->Toast(result.Message);
  });
  // A copy of the game that saves nothing says so on screen once, not only in the log.
  standIns.ShowNotice = [](const std::string& text) {
    Vesk::SceneManager* screens = Vesk::SceneManager::Instance();
    if (!screens) return false;
    screens->Toast(text);
    return true;
  };
  Vesk::Sharing::Use(&standIns.Share());
  return services;
}

OutsideServices::~OutsideServices() {
  if (_standIns && Vesk::Sharing::Sheet() == &_standIns->Share()) Vesk::Sharing::Use(nullptr);
}

}  // namespace App
