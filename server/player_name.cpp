/*
 * Applies the shared name rules and folds ASCII capitals, so that "Ann" and "ANN" give one key,
 * "ann".
 */
#include "server/player_name.h"

#include "stand_ins/online/player_name_rules.h"

namespace Server {

Engine::Status CheckPlayerName(const std::string& name) { return Sdk::CheckPlayerName(name); }

std::string NameKey(const std::string& name) {
  std::string key = name;
  for (char& c : key) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return key;
}

}  // namespace Server
