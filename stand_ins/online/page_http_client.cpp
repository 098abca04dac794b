/*
 * Sends requests through the page's JavaScript and keeps the answers until Tick. Send files the
 * callback under a fresh id and passes that id to the page; the answer comes in with it through
 * upshot_http_answer. It then waits in one static queue shared by all clients, and Tick matches
 * each entry to its callback by id.
 */
#include "stand_ins/online/page_http_client.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <vector>

namespace Sdk {
namespace {

struct Arrived {
  int Id;
  HttpAnswer Answer;
};
// The page calls in between frames, on the one thread the page has.
std::vector<Arrived>& Arrivals() {
  static std::vector<Arrived> arrivals;
  return arrivals;
}
// Shared by all clients, as the queue is, so that their requests get different ids.
int g_nextId = 1;

// Without the page's half (a page of another build), the request fails at once.
EM_JS(int, upshot_http_send,
      (int id, const char* method, const char* url, const char* token, const char* type, const char* body,
       int bodyLength, int maxAnswer),
      {
        if (!Module.upshotHttpSend) return 0;
        Module.upshotHttpSend(id, UTF8ToString(method), UTF8ToString(url), UTF8ToString(token), UTF8ToString(type),
                              HEAPU8.slice(body, body + bodyLength), maxAnswer);
        return 1;
      });

}  // namespace

PageHttpClient::PageHttpClient(std::string server) : _server(std::move(server)) {}
PageHttpClient::~PageHttpClient() = default;

void PageHttpClient::Send(HttpRequest request, std::function<void(HttpAnswer)> done) {
  const int id = g_nextId++;
  const std::string url = _server + request.Path;
  _waiting[id] = std::move(done);
  // This failure goes through the queue as well, so done is still called on a Tick and not inside
  // Send.
  if (!upshot_http_send(id, request.Method.c_str(), url.c_str(), request.Token.c_str(), request.ContentType.c_str(),
                        request.Body.data(), static_cast<int>(request.Body.size()), static_cast<int>(kMaxAnswerBytes)))
    Answer(id, {0, "", "this page cannot fetch"});
}

void PageHttpClient::Answer(int id, HttpAnswer answer) { Arrivals().push_back({id, std::move(answer)}); }

void PageHttpClient::Tick() {
  std::vector<Arrived> arrived;
  // The queue is emptied first: a callback may call Send, which can add to it while this loop
  // runs.
  arrived.swap(Arrivals());
  for (Arrived& a : arrived) {
    auto found = _waiting.find(a.Id);
    if (found == _waiting.end()) continue;  // another client's, gone with it
    auto done = std::move(found->second);
    // Erased before the call, so InFlight no longer counts this request inside done.
    _waiting.erase(found);
    if (done) done(std::move(a.Answer));
  }
}

}  // namespace Sdk

extern "C" EMSCRIPTEN_KEEPALIVE void upshot_http_answer(int id, int status, const char* body, int length,
                                                        const char* error) {
  Sdk::PageHttpClient::Answer(id, {status, std::string(body, static_cast<size_t>(length)), error});
}
#endif
