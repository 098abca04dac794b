#include "stand_ins/remote_config/url_fetch.h"

#ifndef __EMSCRIPTEN__
#include <curl/curl.h>

#include "stand_ins/support/curl_transfer.h"
#endif

#include <algorithm>
#include <cctype>
#include <cmath>
#include <mutex>
#include <sstream>

#include "engine/files/regular_file.h"

namespace Sdk {
namespace {

#ifndef __EMSCRIPTEN__
std::string Seconds(double seconds) {
  std::ostringstream text;
  // Stream formatting drops trailing zeros, so 5.0 reads "5 seconds" and 2.5 reads "2.5 seconds".
  text << seconds;
  return text.str() + (seconds == 1 ? " second" : " seconds");
}
#endif

// Searching backwards from position 0 can match nowhere but at the start, so the rest of the text
// is not scanned.
bool StartsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

// Percent-encodes what a file URL cannot carry as it is, keeping the separators.
std::string FileUrl(const std::filesystem::path& path) {
  static const char* hex = "0123456789ABCDEF";
  std::string url = "file://";
  // The bytes are taken as unsigned: isalnum is undefined for a negative char, and the shift below
  // needs an index from 0 to 15. A space, 0x20, becomes %20.
  for (unsigned char c : path.string()) {
    if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
      url += static_cast<char>(c);
    } else {
      url += '%';
      url += hex[c >> 4];
      url += hex[c & 15];
    }
  }
  return url;
}

#ifndef __EMSCRIPTEN__
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The path of a file:///... URL, its %XX escapes undone; empty when it is not one.
std::string FilePathOf(const std::string& url) {
  constexpr std::string_view scheme = "file://";
  if (url.size() <= scheme.size() || url[scheme.size()] != '/') return {};
  std::string path;
  for (size_t i = scheme.size(); i < url.size(); ++i) {
    // Both digits must lie inside the URL and be hexadecimal. Otherwise low is -1 and the percent
    // sign is kept as an ordinary character, so "100%" comes through unchanged.
    const int high = url[i] == '%' && i + 2 < url.size() ? HexDigit(url[i + 1]) : -1;
    const int low = high >= 0 ? HexDigit(url[i + 2]) : -1;
    if (low < 0) {
      path += url[i];
      continue;
    }
    // For %2F this is 2 * 16 + 15 = 47, a slash. The two digits are then skipped, and the loop's
    // own step passes the percent sign.
    path += static_cast<char>(high * 16 + low);
    i += 2;
  }
  return path;
}

// A file is read here rather than by the transfer library, which opens it blocking: a
// FIFO in its place would hold the worker in open(), out of reach of timeout and cancel.
FetchOutcome FetchFile(const std::string& url, size_t maxBytes) {
  FetchOutcome outcome;
  const std::string path = FilePathOf(url);
  if (path.empty()) {
    outcome.Error = "\"" + url + "\" is not a file:/// address";
    return outcome;
  }
  Engine::RegularFileRead read = Engine::ReadRegularFile(path, maxBytes);
  if (read.Result == Engine::RegularFileRead::Kind::TooBig) {
    outcome.Error = "the answer is longer than " + std::to_string(maxBytes) + " bytes";
  } else if (!read.Ok()) {
    outcome.Error = "the file " + path + " cannot be read (" + read.Reason + ")";
  } else {
    outcome.Result = FetchOutcome::Kind::Ok;
    outcome.Body = std::move(read.Bytes);
  }
  return outcome;
}
#endif

}  // namespace

#ifdef __EMSCRIPTEN__
// The browser build has no transfer library and no worker threads: every fetch fails
// with a reason, and the game keeps its authored configuration.
FetchOutcome FetchUrl(const std::string&, double, size_t, const std::atomic<bool>&) {
  FetchOutcome outcome;
  outcome.Error = "fetching is not available in the browser build";
  return outcome;
}
#else
FetchOutcome FetchUrl(const std::string& url, double timeoutSeconds, size_t maxBytes, const std::atomic<bool>& cancel) {
  // File URLs have to leave here, as PerformBoundedTransfer allows curl no protocol but http and
  // https.
  if (StartsWith(url, "file://")) return FetchFile(url, maxBytes);
  InitCurlOnce();
  FetchOutcome outcome;
  // With FAILONERROR a status of 400 or above ends as an error code; without it the server's error
  // page would come back as an Ok body.
  CurlAnswer transfer = PerformBoundedTransfer(url, "upshot-remote-config", timeoutSeconds, maxBytes, cancel,
                                               [](CURL* curl) { curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L); });
  if (!transfer.Started) {
    outcome.Error = "the transfer library could not start";
  } else if (transfer.Code == CURLE_OK) {
    outcome.Result = FetchOutcome::Kind::Ok;
    outcome.Body = std::move(transfer.Body);
  } else if (transfer.Code == CURLE_ABORTED_BY_CALLBACK && cancel.load()) {
    outcome.Result = FetchOutcome::Kind::Canceled;
  } else if (transfer.Code == CURLE_OPERATION_TIMEDOUT) {
    outcome.Error = "no answer within " + Seconds(timeoutSeconds);
  } else if (transfer.TooBig) {
    outcome.Error = "the answer is longer than " + std::to_string(maxBytes) + " bytes";
  } else if (transfer.Code == CURLE_PARTIAL_FILE) {
    outcome.Error = "the connection closed before the whole answer had come";
  } else {
    outcome.Error = transfer.Detail;
  }
  return outcome;
}
#endif

Engine::Result<std::string> ResolveSource(const std::string& source, const std::filesystem::path& base) {
  using Address = Engine::Result<std::string>;
  if (StartsWith(source, "http://") || StartsWith(source, "https://")) return source;
  if (StartsWith(source, "file://")) {
    if (!StartsWith(source, "file:///"))
      return Address::Failure("A file:// address needs an absolute path, as in file:///home/me/config.json, not \"" +
                              source + "\".");
    return source;
  }
  if (source.find("://") != std::string::npos)
    return Address::Failure(
        "The remote configuration comes from a file:// path, an http:// or https:// address or a file name, "
        "not \"" +
        source + "\".");
  // An empty name joined to base would otherwise give the address of the folder itself.
  if (source.empty()) return Address::Failure("The remote configuration source is empty.");
  std::filesystem::path path = source;
  if (path.is_relative()) path = base / path;
  return FileUrl(path.lexically_normal());
}

}  // namespace Sdk
