/*
 * Serves canned HTTP responses over real sockets and threads. Start opens the socket and runs
 * AcceptLoop on one thread, which gives each accepted connection a thread of its own running
 * Serve. Serve reads the request head, records it, looks up the route and answers once. The mutex
 * guards the routes, the records and the connection list; a wake pipe, written once by Stop, ends
 * the waits of all these threads.
 */
#include "tests/support/LoopbackServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <iterator>
#include <cstring>

#include "engine/core/Log.h"

namespace eng {
namespace {

// Checked before each read, so a head can pass it by one buffer: at 16384 bytes one more read of
// up to 4096 is allowed, which makes 20480 at most.
constexpr size_t kMaxHeaderBytes = 16 * 1024;
// Limits each wait for more bytes, not the time for the whole head.
constexpr int kReadTimeoutMs = 5000;

const char* Reason(int status) {
  switch (status) {
    case 200: return "OK";
    case 204: return "No Content";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 304: return "Not Modified";
    case 400: return "Bad Request";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    case 503: return "Service Unavailable";
    default: return "Status";
  }
}

bool SendAll(int fd, std::string_view data) {
  while (!data.empty()) {
    // send may take only part of the data, hence the loop. MSG_NOSIGNAL turns a client that has
    // hung up into an error return; without it SIGPIPE could end the test process.
    ssize_t n = ::send(fd, data.data(), data.size(), MSG_NOSIGNAL);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data.remove_prefix(size_t(n));
  }
  return true;
}

}  // namespace

bool LoopbackServer::Start() {
  if (_listenFd >= 0) return true;
  int wake[2];
  if (::pipe2(wake, O_CLOEXEC) != 0) {
    LogError(std::string("LoopbackServer: cannot make the wake pipe: ") + std::strerror(errno));
    return false;
  }
  _wakeRead = wake[0];
  _wakeWrite = wake[1];
  _listenFd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the system choose; getsockname then reads the chosen port back into addr.
  addr.sin_port = 0;
  socklen_t len = sizeof addr;
  if (_listenFd < 0 || ::bind(_listenFd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
      ::listen(_listenFd, 64) != 0 ||
      ::getsockname(_listenFd, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
    LogError(std::string("LoopbackServer: cannot listen on 127.0.0.1: ") + std::strerror(errno));
    // Closes whatever was opened before the failure and sets the descriptors back to -1, so Start
    // can be tried again.
    Stop();
    return false;
  }
  _port = ntohs(addr.sin_port);
  _acceptThread = std::thread([this] { AcceptLoop(); });
  return true;
}

void LoopbackServer::Stop() {
  if (_wakeWrite >= 0) {
    char c = 1;
    (void)!::write(_wakeWrite, &c, 1);  // the pipe stays readable: every wait sees it
  }
  // The accept thread is joined first, so no connection can be added after the list is taken.
  if (_acceptThread.joinable()) _acceptThread.join();
  std::vector<Connection> connections;
  {
    std::lock_guard lock(_mutex);
    connections.swap(_connections);
  }
  // Joined without the lock, because a running Serve needs it to record its request and find its
  // route. The descriptors are closed only after this, since the threads poll them.
  for (auto& c : connections) c.thread.join();
  for (int* fd : {&_listenFd, &_wakeRead, &_wakeWrite}) {
    if (*fd >= 0) ::close(*fd);
    *fd = -1;
  }
  _port = 0;
}

void LoopbackServer::SetRoute(const std::string& path, Route route) {
  std::lock_guard lock(_mutex);
  _routes[path] = std::move(route);
}

void LoopbackServer::SetRoute(const std::string& path, int status, std::string body,
                              std::string contentType, float delaySeconds) {
  SetRoute(path, Route{status, std::move(body), std::move(contentType), delaySeconds, {}});
}

std::string LoopbackServer::Url(std::string_view path) const {
  return "http://127.0.0.1:" + std::to_string(_port) + std::string(path);
}

std::vector<std::string> LoopbackServer::Requests() const {
  std::lock_guard lock(_mutex);
  return _requests;
}

std::vector<std::string> LoopbackServer::RequestHeads() const {
  std::lock_guard lock(_mutex);
  return _heads;
}

// A sleep that Stop can cut short: true means the server is stopping, false that the time ran out.
bool LoopbackServer::WaitForStop(int timeoutMs) const {
  pollfd p{_wakeRead, POLLIN, 0};
  return ::poll(&p, 1, timeoutMs) > 0;
}

void LoopbackServer::AcceptLoop() {
  for (;;) {
    pollfd fds[2] = {{_listenFd, POLLIN, 0}, {_wakeRead, POLLIN, 0}};
    if (::poll(fds, 2, -1) < 0) {
      if (errno == EINTR) continue;
      LogError(std::string("LoopbackServer: poll failed: ") + std::strerror(errno));
      return;
    }
    // Stopping wins over a client that is waiting at the same moment.
    if (fds[1].revents) return;
    if (!(fds[0].revents & POLLIN)) continue;
    int fd = ::accept4(_listenFd, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) continue;
    // With kMaxConnections open, a further client is closed without any response.
    if (_open.load() >= kMaxConnections) {
      ::close(fd);
      continue;
    }
    ReapFinished();
    ++_open;
    // Shared by the thread and its list entry, since the thread may end before the entry is added.
    // It is set last, so joining a thread marked finished hardly waits.
    auto finished = std::make_shared<std::atomic<bool>>(false);
    std::thread thread([this, fd, finished] {
      Serve(fd);
      ::close(fd);
      --_open;
      *finished = true;
    });
    std::lock_guard lock(_mutex);
    _connections.push_back(Connection{std::move(thread), std::move(finished)});
  }
}

void LoopbackServer::ReapFinished() {
  std::vector<Connection> done;
  {
    std::lock_guard lock(_mutex);
    // Running connections move to the front and finished ones to the tail, which is cut off under
    // the lock and joined outside it. An ended thread stays in the list until the next accepted
    // client or Stop.
    auto split = std::partition(_connections.begin(), _connections.end(),
                                [](const Connection& c) { return !c.finished->load(); });
    std::move(split, _connections.end(), std::back_inserter(done));
    _connections.erase(split, _connections.end());
  }
  for (auto& c : done) c.thread.join();
}

LoopbackServer::Route LoopbackServer::RouteFor(const std::string& target) const {
  // "/a?x=1" gives "/a"; without a '?', find returns npos and substr keeps the whole target.
  std::string path = target.substr(0, target.find('?'));
  std::lock_guard lock(_mutex);
  auto it = _routes.find(path);
  // Returned as a copy, so a test may replace the route while a delayed response is still waiting.
  if (it != _routes.end()) return it->second;
  return Route{404, "not found: " + path + "\n", "text/plain; charset=utf-8", 0, {}};
}

void LoopbackServer::Serve(int fd) {
  std::string head;
  while (head.find("\r\n\r\n") == std::string::npos) {
    if (head.size() > kMaxHeaderBytes) return;
    pollfd fds[2] = {{fd, POLLIN, 0}, {_wakeRead, POLLIN, 0}};
    if (::poll(fds, 2, kReadTimeoutMs) <= 0 || fds[1].revents) return;
    char buf[4096];
    ssize_t n = ::recv(fd, buf, sizeof buf, 0);
    if (n <= 0) return;
    head.append(buf, size_t(n));
  }
  std::string line = head.substr(0, head.find("\r\n"));
  auto sp1 = line.find(' ');
  // A missing first space is passed on as npos, since npos + 1 would wrap to 0 and search from the
  // start. For "GET /a?x=1 HTTP/1.1" the spaces are at 3 and 10, so the target is the 6 characters
  // from 4.
  auto sp2 = line.find(' ', sp1 == std::string::npos ? sp1 : sp1 + 1);
  if (sp1 == std::string::npos || sp2 == std::string::npos) {
    SendAll(fd, "HTTP/1.1 400 Bad Request\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
    return;
  }
  std::string method = line.substr(0, sp1);
  std::string target = line.substr(sp1 + 1, sp2 - sp1 - 1);
  {
    // Recorded before any delay, so a test can see a request whose response is still held back.
    // The scope ends before RouteFor, which locks the same mutex.
    std::lock_guard lock(_mutex);
    _requests.push_back(target);
    // The 2 keeps the line end of the last header and drops the blank line.
    _heads.push_back(head.substr(0, head.find("\r\n\r\n") + 2));
  }
  Route route = RouteFor(target);
  if (route.delaySeconds > 0 && WaitForStop(int(route.delaySeconds * 1000))) return;
  std::string out = "HTTP/1.1 " + std::to_string(route.status) + " " + Reason(route.status) + "\r\n";
  out += "Content-Type: " + route.contentType + "\r\n";
  out += "Content-Length: " + std::to_string(route.body.size()) + "\r\n";
  for (auto& [name, value] : route.headers) out += name + ": " + value + "\r\n";
  out += "Connection: close\r\n\r\n";
  // A HEAD response keeps the Content-Length of the body it leaves out.
  if (method != "HEAD") out += route.body;
  SendAll(fd, out);
}

}  // namespace eng
