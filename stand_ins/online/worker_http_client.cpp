/*
 * Runs each HTTP request as one blocking libcurl transfer on a worker and brings the answer back
 * to the thread that calls Tick. Send gives the worker set a job that calls ExchangeHttp, and Tick
 * collects the finished answers before calling their handlers. A failed transfer leaves a text in
 * Error and Status as it was built, so handlers learn of failures through the answer itself.
 */
#include "stand_ins/online/worker_http_client.h"

#ifndef __EMSCRIPTEN__
#include <curl/curl.h>

#include <chrono>

#include "stand_ins/support/curl_transfer.h"

namespace Sdk {
namespace {

constexpr auto kQuitWait = std::chrono::milliseconds(1000);

}  // namespace

HttpAnswer ExchangeHttp(const std::string& server, const HttpRequest& request, double timeoutSeconds,
                        size_t maxAnswerBytes, const std::atomic<bool>& cancel) {
  HttpAnswer answer;
  curl_slist* headers = nullptr;
  // The list starts null and stays so for a request that has no token and is no POST; libcurl
  // takes null as no extra headers. Appending copies the text, so the temporary strings may go.
  if (!request.Token.empty()) headers = curl_slist_append(headers, ("Authorization: Bearer " + request.Token).c_str());
  if (request.Method == "POST") headers = curl_slist_append(headers, ("Content-Type: " + request.ContentType).c_str());
  CurlAnswer transfer =
      PerformBoundedTransfer(server + request.Path, "upshot", timeoutSeconds, maxAnswerBytes, cancel, [&](CURL* curl) {
        curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
        if (request.Method == "POST") {
          curl_easy_setopt(curl, CURLOPT_POST, 1L);
          // libcurl keeps this pointer without copying the body, so request must live until the
          // transfer returns; the explicit size lets the body hold zero bytes.
          curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.Body.data());
          curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.Body.size()));
        }
      });
  curl_slist_free_all(headers);

  if (!transfer.Started) {
    answer.Error = "the transfer library could not start";
  } else if (transfer.Code == CURLE_OK) {
    answer.Status = static_cast<int>(transfer.Status);
    answer.Body = std::move(transfer.Body);
  } else if (transfer.TooBig) {
    answer.Error = "the answer is longer than " + std::to_string(maxAnswerBytes) + " bytes";
  } else if (transfer.Code == CURLE_OPERATION_TIMEDOUT) {
    answer.Error = "no answer in time";
  } else if (transfer.Code == CURLE_ABORTED_BY_CALLBACK) {
    answer.Error = "the request was cancelled";
  } else {
    answer.Error = transfer.Detail;
  }
  return answer;
}

WorkerHttpClient::WorkerHttpClient(std::string server, double timeoutSeconds, bool waitInTick)
    : _server(std::move(server)), _timeout(timeoutSeconds), _waitInTick(waitInTick), _running(kQuitWait) {
  InitCurlOnce();
}

WorkerHttpClient::~WorkerHttpClient() = default;

void WorkerHttpClient::Send(HttpRequest request, std::function<void(HttpAnswer)> done) {
  // The job owns its copies of the server, request and time limit and doesn't touch this object,
  // since a stuck worker can outlive it.
  _running.Start(
      [server = _server, request = std::move(request), timeout = _timeout](const std::atomic<bool>& cancel) {
        return ExchangeHttp(server, request, timeout, kMaxAnswerBytes, cancel);
      },
      std::move(done));
}

void WorkerHttpClient::Tick() {
  std::vector<std::function<void()>> due;
  _running.CollectFinished(_waitInTick, [&due](HttpAnswer answer, std::function<void(HttpAnswer)> done) {
    due.push_back([answer = std::move(answer), done = std::move(done)]() mutable {
      if (done) done(std::move(answer));
    });
  });
  // After the list is settled: a handler may send the next request.
  for (auto& deliver : due) deliver();
}

}  // namespace Sdk
#endif
