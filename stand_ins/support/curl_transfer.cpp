/*
 * Runs one blocking libcurl transfer bounded in time and size, which another thread can stop
 * through a flag. PerformBoundedTransfer keeps a CurlTransfer on its stack; while
 * curl_easy_perform blocks, curl calls OnData and OnProgress with it, and either can end the
 * transfer by its return value. InitCurlOnce is to be called before the first transfer.
 */
#include "stand_ins/support/curl_transfer.h"

#ifndef __EMSCRIPTEN__
#include <algorithm>
#include <cmath>
#include <mutex>

namespace Sdk {
namespace {

struct CurlTransfer {
  std::string body;
  size_t maxBytes = 0;
  bool tooBig = false;  // the answer passed maxBytes and the transfer was stopped
  const std::atomic<bool>* cancel = nullptr;
};

size_t OnData(char* data, size_t size, size_t count, void* user) {
  auto* transfer = static_cast<CurlTransfer*>(user);
  const size_t n = size * count;
  // Tested before appending, so body never passes the limit: with maxBytes 10 and 8 held, 2 more
  // bytes fit, but 3 are refused whole.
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

// Points curl's answer and progress at transfer, which must outlive the transfer.
void GatherInto(CURL* curl, CurlTransfer& transfer) {
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, OnData);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
  // Curl leaves progress calls off by default; without this line OnProgress would not run and
  // cancel would go unseen.
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, OnProgress);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
}

}  // namespace

void InitCurlOnce() {
  static std::once_flag once;
  // Threads arriving together wait here until the one initialisation is complete.
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

CurlAnswer PerformBoundedTransfer(const std::string& url, const char* userAgent, double timeoutSeconds, size_t maxBytes,
                                  const std::atomic<bool>& cancel, const std::function<void(CURL*)>& moreOptions) {
  CurlAnswer answer;
  CURL* curl = curl_easy_init();
  if (!curl) return answer;
  answer.Started = true;
  CurlTransfer transfer;
  transfer.maxBytes = maxBytes;
  transfer.cancel = &cancel;
  // Zeroed so that an empty text means curl wrote no detail; it must outlive the perform call.
  char detail[CURL_ERROR_SIZE] = {};
  // Curl takes 0 as no limit, so a tiny timeout such as 0.0002 seconds, which rounds to 0, is
  // raised to 1 ms.
  const long timeoutMs = std::max(1L, static_cast<long>(std::lround(timeoutSeconds * 1000)));
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);  // worker threads: no alarm signals
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, timeoutMs);
  curl_easy_setopt(curl, CURLOPT_USERAGENT, userAgent);
  // The caller's options go in before GatherInto, so they cannot displace the callbacks that
  // enforce the size limit and cancel.
  if (moreOptions) moreOptions(curl);
  GatherInto(curl, transfer);
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, detail);
  answer.Code = curl_easy_perform(curl);
  // The status has to be read before cleanup frees the handle.
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &answer.Status);
  curl_easy_cleanup(curl);

  answer.TooBig = transfer.tooBig;
  // After an error the bytes gathered so far are dropped, and Detail says why.
  if (answer.Code == CURLE_OK)
    answer.Body = std::move(transfer.body);
  else
    answer.Detail = detail[0] ? std::string(detail) : std::string(curl_easy_strerror(answer.Code));
  return answer;
}

}  // namespace Sdk
#endif
