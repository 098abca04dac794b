#pragma once
// The runner's requests and state for connectivity and the cloud service:
//   {"cmd":"network","reachable":true}  what the headless device reports from now on
// and in "state": "internet" (what the connectivity watcher last announced), "cloud"
// (initialised or not, the decoded record, the service's log) and "analytics" (events
// logged by this run).
#include <nlohmann/json.hpp>

namespace App {

class GameApp;

nlohmann::json HandleNetworkRequest(GameApp& app, const nlohmann::json& request);
void AddCloudState(GameApp& app, nlohmann::json& state);

}  // namespace App
