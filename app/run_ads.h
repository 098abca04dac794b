#pragma once
// What the ads a run will meet hold as it begins: the ad stand-in's loads,
// the ad on screen, its waiting events and random stream, and how many times
// the game's ad service will still ask again after a failed load. A run's
// replay holds it, so that a run that begins under an ad, or whose one more
// chance finds a video loaded before it, plays back the same.
#include <string>
#include <string_view>

namespace App {

class GameApp;

std::string SaveRunAds(GameApp& app);
// False, changing nothing, for a state that does not fit this game's ads.
bool RestoreRunAds(GameApp& app, std::string_view state);

}  // namespace App
