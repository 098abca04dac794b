#pragma once
// A player's token: 32 random bytes as hex, shown to the player once. The
// database keeps only its SHA-256, so a copy of the database signs nobody in.
#include <string>

namespace Server {

std::string NewPlayerToken();
std::string HashToken(const std::string& token);
// A token as NewPlayerToken makes them (64 lower-case hex digits).
bool LooksLikeToken(const std::string& token);
std::string Sha256Hex(const std::string& bytes);

}  // namespace Server
