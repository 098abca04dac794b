// upshot-server: the score server. See docs/server.md.
#include <httplib.h>
#include <signal.h>

#include <iostream>
#include <thread>

#include "server/run_verifier.h"
#include "server/score_api.h"
#include "server/score_store.h"
#include "server/server_options.h"

int main(int argc, char** argv) {
  const Engine::Result<Server::ParsedOptions> parsed = Server::ParseServerOptions({argv + 1, argv + argc});
  if (!parsed) {
    std::cerr << "upshot-server: " << parsed.Error() << "\n" << Server::kServerUsage;
    return 2;
  }
  if (parsed.Value().help) {
    std::cout << Server::kServerUsage;
    return 0;
  }
  Server::ServerOptions options = parsed.Value().options;
  if (options.game.empty()) options.game = UPSHOT_GAME_BINARY;

  // Stopping is asked by a signal and done on a thread of its own; the
  // other threads never see the signals.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
  signal(SIGPIPE, SIG_IGN);

  std::unique_ptr<Server::ScoreStore> store;
  try {
    // One SQLite connection serves the requests in turn; PostgreSQL gets one per worker and a few more.
    const int connections = Server::IsPostgres(options.db) ? options.verifier.workers + 4 : 1;
    store = std::make_unique<Server::ScoreStore>(options.db, connections);
  } catch (const std::exception& e) {
    std::cerr << "upshot-server: " << e.what() << "\n";
    return 1;
  }
  Server::RunVerifier verifier(options.game, options.assets, options.verifier);
  Server::ScoreApi api(options, *store, verifier);
  httplib::Server http;
  api.Install(http);
  const int port = options.port == 0 ? http.bind_to_any_port(options.host) : options.port;
  if (port <= 0 || (options.port != 0 && !http.bind_to_port(options.host, port))) {
    std::cerr << "upshot-server: cannot listen on " << options.host << ":" << options.port << ".\n";
    return 1;
  }
  std::thread stopper([&] {
    int signalNumber = 0;
    sigwait(&stopSignals, &signalNumber);
    http.stop();
  });
  std::cout << "upshot-server listening on " << options.host << ":" << port << " with "
            << (Server::IsPostgres(options.db) ? "PostgreSQL" : "SQLite file " + options.db) << std::endl;
  http.listen_after_bind();
  // Woken by a stop from elsewhere too (the listen failed): end the waiting thread.
  pthread_kill(stopper.native_handle(), SIGTERM);
  stopper.join();
  std::cerr << "upshot-server stopped\n";
  return 0;
}
