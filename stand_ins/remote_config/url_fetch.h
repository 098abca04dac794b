#pragma once
// Reads one document from a file:// or http(s):// address, blocking, on whatever thread
// calls it (the remote-configuration stand-in runs it off the main loop). Bounded in
// time and in size, and stoppable from another thread. Desktop only (libcurl): the
// browser build fetches with the page's fetch instead.
#include <atomic>
#include <cstddef>
#include <filesystem>
#include <string>

#include "engine/core/result.h"

namespace Sdk {

struct FetchOutcome {
  enum class Kind { Ok, Failed, Canceled } Result = Kind::Failed;
  std::string Body;   // when Ok
  std::string Error;  // when Failed: a phrase such as "no answer within 5 seconds"
};

// timeoutSeconds bounds the whole transfer; a document longer than maxBytes fails.
// Setting cancel makes the transfer end soon as Canceled.
FetchOutcome FetchUrl(const std::string& url, double timeoutSeconds, size_t maxBytes, const std::atomic<bool>& cancel);

// Turns what an operator wrote into an address FetchUrl takes: an http:// or https://
// address or a file:// URL as it is, anything without a scheme as a file path, taken
// from base when relative.
Engine::Result<std::string> ResolveSource(const std::string& source, const std::filesystem::path& base);

}  // namespace Sdk
