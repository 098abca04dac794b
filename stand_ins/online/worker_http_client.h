#pragma once
// The desktop's HTTP client: each request on a thread of its own through libcurl (https
// through OpenSSL), with a time limit on the whole exchange and a bound on the answer,
// its answer handed over on a later Tick. Headless runs wait in Tick for every request
// still out (at most the time limit), so that answers arrive at frames the inputs fix.
#include <atomic>
#include <functional>
#include <string>

#include "stand_ins/online/http_exchange.h"
#include "stand_ins/support/cancellable_workers.h"

namespace Sdk {

// One exchange with the server at `server` ("https://scores.example.org"), blocking.
HttpAnswer ExchangeHttp(const std::string& server, const HttpRequest& request, double timeoutSeconds,
                        size_t maxAnswerBytes, const std::atomic<bool>& cancel);

class WorkerHttpClient final : public HttpClient {
 public:
  WorkerHttpClient(std::string server, double timeoutSeconds, bool waitInTick);
  // Cancels what is still out and waits a moment for it; a worker stuck past that is
  // left to end on its own rather than hold up quitting.
  ~WorkerHttpClient() override;
  WorkerHttpClient(const WorkerHttpClient&) = delete;
  WorkerHttpClient& operator=(const WorkerHttpClient&) = delete;

  void Send(HttpRequest request, std::function<void(HttpAnswer)> done) override;
  void Tick() override;
  size_t InFlight() const override { return _running.Count(); }

 private:
  std::string _server;
  double _timeout;
  bool _waitInTick;
  CancellableWorkers<HttpAnswer, std::function<void(HttpAnswer)>> _running;
};

}  // namespace Sdk
