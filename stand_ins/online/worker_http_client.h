#pragma once
// The desktop's HTTP client: each request on a thread of its own through libcurl (https
// through OpenSSL), with a time limit on the whole exchange and a bound on the answer,
// its answer handed over on a later Tick. Headless runs wait in Tick for every request
// still out (at most the time limit), so that answers arrive at frames the inputs fix.
#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "stand_ins/online/http_exchange.h"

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
  size_t InFlight() const override { return _running.size(); }

 private:
  struct Job {
    std::atomic<bool> Cancel = false;
    std::atomic<bool> Finished = false;
    HttpAnswer Answer;  // written by the worker before Finished
  };
  struct Running {
    std::shared_ptr<Job> Work;
    std::thread Worker;
    std::function<void(HttpAnswer)> Done;
  };

  std::string _server;
  double _timeout;
  bool _waitInTick;
  std::vector<Running> _running;
};

}  // namespace Sdk
