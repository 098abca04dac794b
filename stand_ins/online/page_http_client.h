#pragma once
// The browser's HTTP client: each request goes to the page's fetch, whose answer the
// page hands back into a queue; Tick delivers what has come, on the game's main loop.
// Elsewhere it is never built into a game (the desktop has WorkerHttpClient).
#include <map>
#include <string>

#include "stand_ins/online/http_exchange.h"

namespace Sdk {

class PageHttpClient final : public HttpClient {
 public:
  explicit PageHttpClient(std::string server);
  ~PageHttpClient() override;
  void Send(HttpRequest request, std::function<void(HttpAnswer)> done) override;
  void Tick() override;
  size_t InFlight() const override { return _waiting.size(); }

  // The page's answer to request `id`; kept until the next Tick.
  static void Answer(int id, HttpAnswer answer);

 private:
  std::string _server;
  std::map<int, std::function<void(HttpAnswer)>> _waiting;
};

}  // namespace Sdk
