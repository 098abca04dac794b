/*
 * Makes the random tokens players sign in with, hashes them for keeping, and checks the shape of
 * those sent back. Sha256Hex serves other text too, such as a run's fingerprint.
 */
#include "server/player_token.h"

#include <openssl/evp.h>
#include <sys/random.h>

#include <cerrno>
#include <stdexcept>

namespace Server {

namespace {

std::string Hex(const unsigned char* bytes, std::size_t size) {
  static const char digits[] = "0123456789abcdef";
  std::string out;
  for (std::size_t i = 0; i < size; ++i) {
    out += digits[bytes[i] >> 4];
    out += digits[bytes[i] & 15];
  }
  return out;
}

}  // namespace

std::string NewPlayerToken() {
  unsigned char bytes[32];
  std::size_t filled = 0;
  // getrandom may be interrupted by a signal or give fewer bytes than asked, so the loop goes on
  // from the bytes already filled.
  while (filled < sizeof bytes) {
    const ssize_t n = ::getrandom(bytes + filled, sizeof bytes - filled, 0);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) throw std::runtime_error("the system gives no random bytes");
    filled += static_cast<std::size_t>(n);
  }
  return Hex(bytes, sizeof bytes);
}

std::string Sha256Hex(const std::string& bytes) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  if (!EVP_Digest(bytes.data(), bytes.size(), digest, &size, EVP_sha256(), nullptr)) {
    throw std::runtime_error("SHA-256 failed");
  }
  return Hex(digest, size);
}

std::string HashToken(const std::string& token) { return Sha256Hex(token); }

// The shape alone is tested; whether a player has the token is for the store to say.
bool LooksLikeToken(const std::string& token) {
  if (token.size() != 64) return false;
  for (char c : token) {
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

}  // namespace Server
