#include "app/runner/runner_cloud.h"

#include "app/game_app.h"
#include "engine/core/world.h"
#include "game/services/cloud_configs.h"
#include "game/services/cloud_manager.h"
#include "game/services/network_helper.h"

namespace App {
using nlohmann::json;

json HandleNetworkRequest(GameApp& app, const json& request) {
  auto it = request.find("reachable");
  if (it == request.end() || !it->is_boolean())
    return json{{"ok", false}, {"error", "The request needs true or false as \"reachable\"."}};
  auto* device = dynamic_cast<Engine::SwitchedReachability*>(&app.Cloud().Reachability());
  if (!device)
    return json{{"ok", false},
                {"error", "This run asks the machine itself whether it is online (start with --headless)."}};
  device->SetReachable(it->get<bool>());
  return json{{"ok", true}};
}

void AddCloudState(GameApp& app, json& state) {
  // Found, not asked for through Instance, which would make one when there is none.
  const NetworkHelper* watcher = app.World().FindObjectOfType<NetworkHelper>();
  const CloudManager* manager = app.World().FindObjectOfType<CloudManager>();
  state["internet"] = watcher && watcher->IsInternetAnnounced();
  json cloud{{"initialized", manager && manager->IsCloudInitialized()}, {"data", nullptr}};
  if (manager && manager->CloudData()) cloud["data"] = Vesk::ConfigsToJson(*manager->CloudData());
  cloud["log"] = app.Profile() ? app.Profile()->Message() : std::string();
  state["cloud"] = cloud;
  state["analytics"] = app.Cloud().Analytics().EventsLogged();
}

}  // namespace App
