#pragma once
// The game's side of talking to its score server: requests and answers as plain data,
// and the client that carries them. An answer is handed over only on Tick, from the
// game's main loop, never from another thread's time or inside Send.
#include <cstddef>
#include <functional>
#include <string>

namespace Sdk {

struct HttpRequest {
  std::string Method = "GET";  // "GET" or "POST"
  std::string Path;            // "/v1/boards/all-time", taken from the server's address
  std::string Token;           // sent as "Authorization: Bearer TOKEN" when not empty
  std::string Body;
  std::string ContentType = "application/json";
};

struct HttpAnswer {
  // The HTTP status; 0 when no answer came (no connection, a timeout, cut short).
  int Status = 0;
  std::string Body;
  std::string Error;  // with status 0: a phrase saying what went wrong
  bool Reached() const { return Status != 0; }
};

class HttpClient {
 public:
  // A score server's answers are a few kilobytes; anything longer is refused.
  static constexpr size_t kMaxAnswerBytes = 256 * 1024;

  virtual ~HttpClient() = default;
  // Starts the request; done is called on a later Tick with its answer.
  virtual void Send(HttpRequest request, std::function<void(HttpAnswer)> done) = 0;
  // Hands over the answers that have come since the last Tick, in the order they came.
  virtual void Tick() = 0;
  virtual size_t InFlight() const = 0;
};

}  // namespace Sdk
