#pragma once
// An HTTP client with no network: a function of the caller's answers each request, and
// the answer is handed over a given number of ticks later. Headless runs and tests use
// it to stand for a server whose every answer, and its timing, is decided in advance.
#include <deque>
#include <functional>
#include <vector>

#include "stand_ins/online/http_exchange.h"

namespace Sdk {

class ScriptedHttpClient final : public HttpClient {
 public:
  using Answerer = std::function<HttpAnswer(const HttpRequest&)>;
  // answerer is asked when the request is sent; the answer waits ticksToAnswer ticks.
  explicit ScriptedHttpClient(Answerer answerer, int ticksToAnswer = 1)
      : _answerer(std::move(answerer)), _delay(ticksToAnswer) {}

  // For requests sent from now on.
  void SetTicksToAnswer(int ticks) { _delay = ticks; }
  void Send(HttpRequest request, std::function<void(HttpAnswer)> done) override;
  void Tick() override;
  size_t InFlight() const override { return _waiting.size(); }
  // Every request sent, in order.
  const std::vector<HttpRequest>& Sent() const { return _sent; }

 private:
  struct Waiting {
    int TicksLeft;
    HttpAnswer Answer;
    std::function<void(HttpAnswer)> Done;
  };
  Answerer _answerer;
  int _delay;
  std::deque<Waiting> _waiting;
  std::vector<HttpRequest> _sent;
};

}  // namespace Sdk
