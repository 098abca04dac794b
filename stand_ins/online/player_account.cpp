/*
 * Reads and writes the player's account as a small JSON file. LoadPlayerAccount gathers whatever
 * goes wrong while reading, parsing or checking into one phrase, and an empty phrase means the
 * account can be used. SavePlayerAccount writes the same four keys that loading looks for, so the
 * two must change together.
 */
#include "stand_ins/online/player_account.h"

#include <sys/stat.h>

#include <nlohmann/json.hpp>

#include "engine/files/atomic_file.h"
#include "engine/files/regular_file.h"
#include "stand_ins/support/json_text.h"

namespace Sdk {
namespace {
constexpr size_t kMaxAccountBytes = 4096;
}  // namespace

Engine::Result<std::optional<PlayerAccount>> LoadPlayerAccount(const std::filesystem::path& file) {
  const Engine::RegularFileRead read = Engine::ReadRegularFile(file, kMaxAccountBytes);
  // No file is the normal state before a player is made, so it gives an empty optional and not a
  // failure.
  if (read.Result == Engine::RegularFileRead::Kind::Missing) return std::optional<PlayerAccount>();
  nlohmann::json document;
  std::string wrong = read.Reason;
  if (read.Ok()) {
    Engine::Result<nlohmann::json> parsed = ParseBoundedJson(read.Bytes, kMaxAccountBytes);
    wrong = parsed ? std::string() : parsed.Error();
    if (parsed) document = std::move(parsed.Value());
  }
  PlayerAccount account;
  if (wrong.empty()) {
    auto text = [&](const char* key) {
      const auto found = document.is_object() ? document.find(key) : document.end();
      return found != document.end() && found->is_string() ? found->get<std::string>() : std::string();
    };
    account = {text("server"), text("id"), text("name"), text("token")};
    // Id and name may be empty, but server and token may not. A document such as [] has no keys to
    // find, so it ends here too.
    if (account.Server.empty() || account.Token.empty()) wrong = "holds no server and token";
  }
  if (!wrong.empty())
    return Engine::Result<std::optional<PlayerAccount>>::Failure("The score server's player in " + file.string() +
                                                                 " was not used: the file " + wrong + ".");
  return std::optional<PlayerAccount>(std::move(account));
}

Engine::Status SavePlayerAccount(const std::filesystem::path& file, const PlayerAccount& account) {
  const nlohmann::json document = {
      {"server", account.Server}, {"id", account.Id}, {"name", account.Name}, {"token", account.Token}};
  if (Engine::Status written = Engine::WriteFileAtomically(file, document.dump(2) + "\n"); !written) return written;
  // The folder already keeps others out; the file says so too, for a copy taken elsewhere.
  ::chmod(file.c_str(), S_IRUSR | S_IWUSR);
  return Engine::Done{};
}

}  // namespace Sdk
