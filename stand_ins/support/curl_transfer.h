#pragma once
// One libcurl transfer's answer gathered into memory, bounded in size and stoppable
// from another thread: what every web request of the desktop build shares. Not built
// into the browser build, which has no libcurl.
#ifndef __EMSCRIPTEN__
#include <curl/curl.h>

#include <atomic>
#include <cstddef>
#include <string>

namespace Sdk {

struct CurlTransfer {
  std::string body;
  size_t maxBytes = 0;
  bool tooBig = false;  // the answer passed maxBytes and the transfer was stopped
  const std::atomic<bool>* cancel = nullptr;
};

// curl's global set-up, which is not thread-safe: once, before the first worker starts.
void InitCurlOnce();
// Points curl's answer and progress at transfer, which must outlive the transfer.
void GatherInto(CURL* curl, CurlTransfer& transfer);

}  // namespace Sdk
#endif
