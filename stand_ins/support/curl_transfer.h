#pragma once
// One libcurl transfer's answer gathered into memory, bounded in time and size and
// stoppable from another thread: what every web request of the desktop build shares. Not
// built into the browser build, which has no libcurl.
#ifndef __EMSCRIPTEN__
#include <curl/curl.h>

#include <atomic>
#include <cstddef>
#include <functional>
#include <string>

namespace Sdk {

// curl's global set-up, which is not thread-safe: once, before the first worker starts.
void InitCurlOnce();

struct CurlAnswer {
  bool Started = false;  // false when curl could not make a handle; nothing else is set
  CURLcode Code = CURLE_OK;
  long Status = 0;      // the HTTP status, 0 when none came
  std::string Body;     // the whole answer, when Code is CURLE_OK
  bool TooBig = false;  // the answer passed maxBytes and the transfer was stopped
  std::string Detail;   // when Code is not CURLE_OK: curl's own words for what went wrong
};

// One blocking transfer of url over http or https, bounded by timeoutSeconds (at least a
// millisecond) and maxBytes, ended soon once cancel is set. No signals, so that it may
// run on a worker thread. moreOptions sets what this request adds (method, headers...).
CurlAnswer PerformBoundedTransfer(const std::string& url, const char* userAgent, double timeoutSeconds, size_t maxBytes,
                                  const std::atomic<bool>& cancel, const std::function<void(CURL*)>& moreOptions = {});

}  // namespace Sdk
#endif
