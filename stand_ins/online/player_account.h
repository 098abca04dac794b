#pragma once
// The player the game made on a score server: its id, its name and the token that
// proves it, kept in one file so that it is made once and reused in every later
// session. The token is shown by the server only when the player is made, so losing
// the file loses the player; it is replaced whole and atomically, readable by its
// owner alone.
#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/result.h"

namespace Sdk {

struct PlayerAccount {
  std::string Server;  // the address it was made on; another server needs another player
  std::string Id;
  std::string Name;
  std::string Token;
  bool operator==(const PlayerAccount&) const = default;
};

// The account kept at file; nothing when there is none, a failure when the file is not one.
Engine::Result<std::optional<PlayerAccount>> LoadPlayerAccount(const std::filesystem::path& file);
// On failure the file is as it was.
Engine::Status SavePlayerAccount(const std::filesystem::path& file, const PlayerAccount& account);

}  // namespace Sdk
