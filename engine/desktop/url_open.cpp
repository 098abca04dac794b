/*
 * Turns a requested address into one a browser may be given and starts an opener program with it.
 * OpenInDesktopBrowser gets the final address from WebAddressFor, which passes web addresses on
 * and rewrites store links; an empty result becomes a failure and no process starts. Otherwise the
 * opener is spawned and a detached thread waits for it, so success means that it started, not that
 * a page was shown.
 */
#include "engine/desktop/url_open.h"

#include <cctype>
#include <cstring>
#include <thread>
#include <vector>

#include "engine/backend/device.h"

#ifndef __EMSCRIPTEN__
#include <spawn.h>
#include <sys/wait.h>
extern char** environ;
#endif

namespace Engine {
namespace {
constexpr std::string_view kStoreLink = "market://details?id=";

// The id is pasted onto the store page's address, so characters that could alter its path or
// query, such as '/' or '&', are refused; "com.sample.game_2" passes.
bool IsAppIdentifier(std::string_view id) {
  if (id.empty()) return false;
  for (char c : id)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_')) return false;
  return true;
}
}  // namespace

bool IsWebAddress(std::string_view url) {
  std::string_view rest;
  if (url.starts_with("https://"))
    rest = url.substr(8);
  else if (url.starts_with("http://"))
    rest = url.substr(7);
  else
    return false;
  // A host must follow the scheme.
  if (rest.empty() || rest.front() == '/' || rest.front() == '?' || rest.front() == '#') return false;
  for (char c : url) {
    auto u = static_cast<unsigned char>(c);
    // Compared as unsigned, bytes from 0x80 up pass; a signed char would make them negative and
    // refuse them as control characters.
    if (u <= 0x20 || u == 0x7f || c == '"' || c == '\'' || c == '\\' || c == '`' || c == '<' || c == '>') return false;
  }
  return true;
}

std::string WebAddressFor(std::string_view url, std::string_view storeWebPage) {
  if (IsWebAddress(url)) return std::string(url);
  if (!url.starts_with(kStoreLink)) return {};
  std::string_view id = url.substr(kStoreLink.size());
  if (!IsAppIdentifier(id)) return {};
  std::string page = std::string(storeWebPage) + std::string(id);
  // The joined text is checked again: with an empty storeWebPage it is the bare id, which has no
  // scheme and so yields an empty string.
  return IsWebAddress(page) ? page : std::string();
}

Status OpenInDesktopBrowser(const std::string& url, const std::string& storeWebPage, const std::string& program) {
  const std::string address = WebAddressFor(url, storeWebPage);
  if (address.empty()) {
    if (url.starts_with(kStoreLink))
      return Status::Failure("The store link \"" + url +
                             "\" has no web page to open here (no store web address is set).");
    return Status::Failure("Only web addresses (http or https) are opened, not \"" + url + "\".");
  }
#ifdef __EMSCRIPTEN__
  (void)program;
  return Status::Failure("This build cannot start a browser of its own.");
#else
  std::vector<char> name(program.begin(), program.end());
  name.push_back('\0');
  std::vector<char> argument(address.begin(), address.end());
  argument.push_back('\0');
  char* argv[] = {name.data(), argument.data(), nullptr};
  pid_t child = 0;
  // posix_spawnp returns its error number instead of setting errno.
  if (int failed = posix_spawnp(&child, name.data(), nullptr, nullptr, argv, environ); failed != 0)
    return Status::Failure("The browser could not be started with " + program + ": " + std::strerror(failed) + ".");
  // The browser may outlive the game; only the opener's exit is waited for, off the main loop.
  std::thread([child] {
    int status = 0;
    // Without this wait the finished opener would stay a zombie while the game runs.
    waitpid(child, &status, 0);
  }).detach();
  return Done{};
#endif
}

Status Device::OpenUrl(const std::string& url) { return OpenInDesktopBrowser(url, _settings.StoreWebPage); }

}  // namespace Engine
