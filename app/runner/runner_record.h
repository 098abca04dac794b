#pragma once
// The runner's "record" request: the session so far written as a replay.
// Requests that change the game from outside its input (a board or a number
// put in place, the ad stand-in's settings, the internet switched) leave
// nothing on the tape to play back, so a session that used one is not
// recorded.
#include <string>

#include <nlohmann/json.hpp>

namespace App {

class SessionRecorder;

// Whether the request named `command` changes the game from outside its input.
bool ChangesGameFromOutside(const std::string& command);

// `outsideUsed`: the first such request the session used, or empty.
nlohmann::json HandleRecordRequest(const SessionRecorder* recorder, const std::string& outsideUsed,
                                   const nlohmann::json& request);

}  // namespace App
