/*
 * Takes connections one after another on its own thread, reads each request up to the blank line
 * after its headers, and sends the reply chosen by the test's function. The constructor listens
 * before it starts the thread, so Url works at once and early clients wait in the queue. Test and
 * thread share _release and _stopping under _mutex, with _released to wake a held answer. The
 * destructor sets _stopping and joins, so the thread cannot outlive the members it uses.
 */
#pragma once
// A small HTTP/1.1 server on 127.0.0.1 and a free port, for tests of code that fetches
// from the web: each request gets the answer the test chose for its number, whole,
// cut off half-way, or held until the test releases it. One connection at a time.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>

namespace TestSupport {

struct HttpReply {
  enum class Kind { Whole, CloseHalfWay, Hold } Delivery = Kind::Whole;
  int Status = 200;
  std::string Body;
};

class LoopbackHttpServer {
 public:
  // reply is asked on the server's thread with the request's number (0 first) and path.
  explicit LoopbackHttpServer(std::function<HttpReply(int, const std::string&)> reply) : _reply(std::move(reply)) {
    _listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    // The port was left at 0, so the system picks a free one, and getsockname reads back which.
    if (_listener < 0 || ::bind(_listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(_listener, 8) != 0 || ::getsockname(_listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
      throw std::runtime_error("cannot listen on the loopback address");
    _port = ntohs(address.sin_port);
    _thread = std::thread([this] { serve(); });
  }
  ~LoopbackHttpServer() {
    {
      // Set under the mutex so that the change cannot slip in between the waiting thread's check
      // and its sleep, which would lose the wake-up.
      std::lock_guard lock(_mutex);
      _stopping = true;
    }
    _released.notify_all();
    _thread.join();
    ::close(_listener);
  }
  LoopbackHttpServer(const LoopbackHttpServer&) = delete;
  LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

  std::string Url(const std::string& path = "/config.json") const {
    return "http://127.0.0.1:" + std::to_string(_port) + path;
  }
  // Held answers go out from now on.
  void Release() {
    {
      std::lock_guard lock(_mutex);
      // Stays set, so later Hold replies go out without waiting.
      _release = true;
    }
    _released.notify_all();
  }
  int Requests() const { return _requests.load(); }
  // True while an answer is being held back.
  bool Holding() const { return _holding.load(); }

 private:
  void serve() {
    while (!stopping()) {
      pollfd waiting{_listener, POLLIN, 0};
      // The 20 ms limit lets the loop notice _stopping. A blocking accept would leave the
      // destructor's join hanging.
      if (::poll(&waiting, 1, 20) <= 0) continue;
      const int connection = ::accept(_listener, nullptr, nullptr);
      if (connection < 0) continue;
      answer(connection);
      ::close(connection);
    }
  }

  void answer(int connection) {
    std::string request;
    char buffer[2048];
    while (request.find("\r\n\r\n") == std::string::npos && !stopping()) {
      pollfd readable{connection, POLLIN, 0};
      if (::poll(&readable, 1, 20) <= 0) continue;
      const ssize_t n = ::recv(connection, buffer, sizeof buffer, 0);
      if (n <= 0) return;
      request.append(buffer, static_cast<size_t>(n));
    }
    // For "GET /config.json HTTP/1.1" the path starts at 4 and the next space is at 16, which
    // gives 12 characters.
    const size_t pathStart = request.find(' ') + 1;
    const std::string path = request.substr(pathStart, request.find(' ', pathStart) - pathStart);
    // Counted before any holding, so Requests already includes an answer that is being held.
    const HttpReply reply = _reply(_requests++, path);
    if (reply.Delivery == HttpReply::Kind::Hold) {
      _holding = true;
      std::unique_lock lock(_mutex);
      _released.wait(lock, [this] { return _release || _stopping; });
      _holding = false;
      if (_stopping) return;
    }
    const std::string head = "HTTP/1.1 " + std::to_string(reply.Status) +
                             " Answer\r\nContent-Type: application/json\r\n" +
                             "Content-Length: " + std::to_string(reply.Body.size()) + "\r\nConnection: close\r\n\r\n";
    // The header above still gives the full length. A body of 10 bytes is announced as 10 but only
    // 5 are sent, so the client can tell it was cut off.
    const std::string body =
        reply.Delivery == HttpReply::Kind::CloseHalfWay ? reply.Body.substr(0, reply.Body.size() / 2) : reply.Body;
    send(connection, head + body);
  }

  static void send(int connection, const std::string& text) {
    for (size_t sent = 0; sent < text.size();) {
      // May take only part of the text, hence the loop. MSG_NOSIGNAL turns a client that hung up
      // into an error, where SIGPIPE would end the test process.
      const ssize_t n = ::send(connection, text.data() + sent, text.size() - sent, MSG_NOSIGNAL);
      if (n <= 0) return;
      sent += static_cast<size_t>(n);
    }
  }

  bool stopping() {
    std::lock_guard lock(_mutex);
    return _stopping;
  }

  std::function<HttpReply(int, const std::string&)> _reply;
  int _listener = -1;
  int _port = 0;
  std::thread _thread;
  std::mutex _mutex;
  std::condition_variable _released;
  bool _release = false;
  bool _stopping = false;
  std::atomic<int> _requests = 0;
  std::atomic<bool> _holding = false;
};

}  // namespace TestSupport
