// Test support: a tiny HTTP/1.1 server on 127.0.0.1 with a port the OS picks, for tests
// of the HTTP client and the house ad. Routes go by path (the query is not part
// of the match); every request line's target (path + query) is recorded. Each
// connection gets one response and is closed. A path with no route answers 404.
#pragma once
#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace eng {

class LoopbackServer {
 public:
  struct Route {
    int status = 200;
    std::string body;
    std::string contentType = "text/plain; charset=utf-8";
    float delaySeconds = 0;  // real seconds before the response is sent
    std::vector<std::pair<std::string, std::string>> headers;  // extra, e.g. Location
  };

  LoopbackServer() = default;
  ~LoopbackServer() { Stop(); }
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  // Binds and starts serving. False, with a log line, when the socket cannot be made.
  bool Start();
  // Ends every connection (a delayed response is not sent) and joins the threads.
  void Stop();

  void SetRoute(const std::string& path, Route route);
  void SetRoute(const std::string& path, int status, std::string body,
                std::string contentType = "text/plain; charset=utf-8", float delaySeconds = 0);

  int Port() const { return _port; }
  // "http://127.0.0.1:<port>" + path
  std::string Url(std::string_view path) const;
  std::vector<std::string> Requests() const;
  // The whole head of each request (request line and headers), in arrival order.
  std::vector<std::string> RequestHeads() const;

  static constexpr int kMaxConnections = 32;

 private:
  void AcceptLoop();
  void Serve(int fd);
  bool WaitForStop(int timeoutMs) const;
  Route RouteFor(const std::string& target) const;

  int _listenFd = -1;
  int _wakeRead = -1;
  int _wakeWrite = -1;
  int _port = 0;
  std::atomic<int> _open{0};
  std::thread _acceptThread;
  mutable std::mutex _mutex;
  std::map<std::string, Route> _routes;
  std::vector<std::string> _requests;
  std::vector<std::string> _heads;
  struct Connection {
    std::thread thread;
    std::shared_ptr<std::atomic<bool>> finished;
  };
  void ReapFinished();
  std::vector<Connection> _connections;
};

}  // namespace eng
