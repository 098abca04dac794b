/*
 * Answers are fixed at Send and counted down by Tick until they are handed over.
 */
#include "stand_ins/online/scripted_http_client.h"

namespace Sdk {

void ScriptedHttpClient::Send(HttpRequest request, std::function<void(HttpAnswer)> done) {
  _sent.push_back(request);
  _waiting.push_back({_delay, _answerer(request), std::move(done)});
}

void ScriptedHttpClient::Tick() {
  std::vector<Waiting> due;
  for (auto it = _waiting.begin(); it != _waiting.end();) {
    if (--it->TicksLeft > 0) {
      ++it;
      continue;
    }
    due.push_back(std::move(*it));
    it = _waiting.erase(it);
  }
  // Runs after _waiting is settled, as a handler may call Send and add to it.
  for (Waiting& w : due)
    if (w.Done) w.Done(std::move(w.Answer));
}

}  // namespace Sdk
