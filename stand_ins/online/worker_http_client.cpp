#include "stand_ins/online/worker_http_client.h"

#ifndef __EMSCRIPTEN__
#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <cmath>

#include "stand_ins/support/curl_transfer.h"

namespace Sdk {
namespace {

constexpr auto kQuitWait = std::chrono::milliseconds(1000);

}  // namespace

HttpAnswer ExchangeHttp(const std::string& server, const HttpRequest& request, double timeoutSeconds,
                        size_t maxAnswerBytes, const std::atomic<bool>& cancel) {
  HttpAnswer answer;
  CURL* curl = curl_easy_init();
  if (!curl) {
    answer.Error = "the transfer library could not start";
    return answer;
  }
  CurlTransfer transfer;
  transfer.maxBytes = maxAnswerBytes;
  transfer.cancel = &cancel;
  char detail[CURL_ERROR_SIZE] = {};
  const std::string url = server + request.Path;
  curl_slist* headers = nullptr;
  if (!request.Token.empty()) headers = curl_slist_append(headers, ("Authorization: Bearer " + request.Token).c_str());
  if (request.Method == "POST") headers = curl_slist_append(headers, ("Content-Type: " + request.ContentType).c_str());
  const long timeoutMs = std::max(1L, static_cast<long>(std::lround(timeoutSeconds * 1000)));
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);  // worker threads: no alarm signals
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, timeoutMs);
  curl_easy_setopt(curl, CURLOPT_USERAGENT, "upshot");
  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
  if (request.Method == "POST") {
    curl_easy_setopt(curl, CURLOPT_POST, 1L);
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.Body.data());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.Body.size()));
  }
  GatherInto(curl, transfer);
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, detail);
  const CURLcode code = curl_easy_perform(curl);
  long status = 0;
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
  curl_easy_cleanup(curl);
  curl_slist_free_all(headers);

  if (code == CURLE_OK) {
    answer.Status = static_cast<int>(status);
    answer.Body = std::move(transfer.body);
  } else if (transfer.tooBig) {
    answer.Error = "the answer is longer than " + std::to_string(maxAnswerBytes) + " bytes";
  } else if (code == CURLE_OPERATION_TIMEDOUT) {
    answer.Error = "no answer in time";
  } else if (code == CURLE_ABORTED_BY_CALLBACK) {
    answer.Error = "the request was cancelled";
  } else {
    answer.Error = detail[0] ? std::string(detail) : std::string(curl_easy_strerror(code));
  }
  return answer;
}

WorkerHttpClient::WorkerHttpClient(std::string server, double timeoutSeconds, bool waitInTick)
    : _server(std::move(server)), _timeout(timeoutSeconds), _waitInTick(waitInTick) {
  InitCurlOnce();
}

WorkerHttpClient::~WorkerHttpClient() {
  for (Running& exchange : _running) exchange.Work->Cancel = true;
  const auto deadline = std::chrono::steady_clock::now() + kQuitWait;
  for (Running& exchange : _running) {
    while (!exchange.Work->Finished.load(std::memory_order_acquire) && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    if (exchange.Work->Finished.load(std::memory_order_acquire))
      exchange.Worker.join();
    else
      exchange.Worker.detach();
  }
}

void WorkerHttpClient::Send(HttpRequest request, std::function<void(HttpAnswer)> done) {
  auto job = std::make_shared<Job>();
  std::thread worker([job, server = _server, request = std::move(request), timeout = _timeout] {
    job->Answer = ExchangeHttp(server, request, timeout, kMaxAnswerBytes, job->Cancel);
    job->Finished.store(true, std::memory_order_release);
  });
  _running.push_back({std::move(job), std::move(worker), std::move(done)});
}

void WorkerHttpClient::Tick() {
  std::vector<std::function<void()>> due;
  for (size_t i = 0; i < _running.size();) {
    Running& exchange = _running[i];
    if (_waitInTick) {
      while (!exchange.Work->Finished.load(std::memory_order_acquire))
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (!exchange.Work->Finished.load(std::memory_order_acquire)) {
      ++i;
      continue;
    }
    exchange.Worker.join();
    due.push_back([work = exchange.Work, done = std::move(exchange.Done)] {
      if (done) done(std::move(work->Answer));
    });
    _running.erase(_running.begin() + static_cast<std::ptrdiff_t>(i));
  }
  // After the list is settled: a handler may send the next request.
  for (auto& deliver : due) deliver();
}

}  // namespace Sdk
#endif
