#include "stand_ins/support/curl_transfer.h"

#ifndef __EMSCRIPTEN__
#include <mutex>

namespace Sdk {
namespace {

size_t OnData(char* data, size_t size, size_t count, void* user) {
  auto* transfer = static_cast<CurlTransfer*>(user);
  const size_t n = size * count;
  if (transfer->body.size() + n > transfer->maxBytes) {
    transfer->tooBig = true;
    return 0;  // makes curl stop with a write error
  }
  transfer->body.append(data, n);
  return n;
}

int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return static_cast<CurlTransfer*>(user)->cancel->load() ? 1 : 0;
}

}  // namespace

void InitCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

void GatherInto(CURL* curl, CurlTransfer& transfer) {
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, OnData);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, OnProgress);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
}

}  // namespace Sdk
#endif
