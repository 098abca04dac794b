#pragma once
// The game's fixed names and numbers, reached from everywhere as C::Group::Name.
#include <string>

class C {
 public:
  // How the game names itself to the platform (its data and cache folders).
  static constexpr const char* AppName = "upshot";
  // The application's identifier with the stores, and the store's web page of
  // an application (the identifier follows it).
  static constexpr const char* ApplicationIdentifier = "com.vesk.upshot";
  static constexpr const char* StoreWebAppDetails = "https://play.google.com/store/apps/details?id=";

  // Screens and popups the screen manager opens by name.
  struct Scenes {
    static constexpr const char* Gameplay = "Gameplay";
    static constexpr const char* Menu = "Menu";
    static constexpr const char* GameOver = "GameOver";
    static constexpr const char* OMC = "OMC";
    static constexpr const char* Theme = "Theme";
    static constexpr const char* Pause = "Pause";
    static constexpr const char* Congratulation = "Congratulation";
    static constexpr const char* Continue = "Continue";
    static constexpr const char* Messagebox = "Messagebox";
    static constexpr const char* Rating = "Rating";
  };

  // One more chance, offered once per run when the board reaches the dead zone.
  struct GameConfig {
    static constexpr float OMCTimer = 5.0f;  // seconds to decide
    static constexpr int OMCPrice = 5;       // rubies, when no rewarded video is watched
    static constexpr int OMCClearRows = 4;   // lowest occupied rows cleared
  };

  struct SettingKeys {
    // Above 0 once the player agreed to rate the game.
    static constexpr const char* HasRated = "has_rated";
  };

  // The game's page in the phone's store app: followed by ApplicationIdentifier.
  struct Store {
    static constexpr const char* MarketDetails = "market://details?id=";
  };

  struct FilePaths {
    static constexpr const char* GameDataFileName = "BDvtuHhlFEiDpJwkbWER";
    // The run's picture, shared from the cache folder.
    static constexpr const char* SharedScreenshot = "shared_screenshot.png";
    // The save file: the persistent data directory, "/", the file name. Start-up sets
    // the directory (Engine::Paths::Configure); asking before that stops the process
    // with a message instead of guessing, so no test or tool reaches the player's save.
    static std::string GameData();
  };

  // Clips of the audio player's table.
  struct AudioKeys {
    static constexpr const char* Background = "background";
    static constexpr const char* Shoot = "shoot";
    static constexpr const char* Touch = "button";
    static constexpr const char* Gameover = "gameover";
    static constexpr const char* Coin = "coin";
  };
};
