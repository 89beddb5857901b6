/*
 * Runs transfers on a worker thread and hands the results back through Collect. Start and Cancel
 * leave orders under the mutex and wake the thread; its loop takes them, drives curl, and files
 * each ended transfer as a Finished record under the same mutex. The running map and the easy
 * handles belong to the worker until it has been joined, so the calling side works only through
 * the locked lists and the wake call.
 */
#include "engine/net/CurlTransport.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <map>
#include <mutex>
#include <string_view>
#include <thread>

#include "engine/core/Log.h"

#ifndef JIKENBO_VERSION
#define JIKENBO_VERSION "0"
#endif

namespace eng {
namespace {

// curl's global setup has to come before other curl use and is needed once per process, however
// many transports are created.
void InitCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] {
    if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) LogError("CurlTransport: curl_global_init failed");
  });
}

// State of one transfer. curl keeps raw pointers to it and to errorText, so it lives on the heap
// at a fixed address and must outlast its easy handle.
struct Transfer {
  HttpTransport::Id id = 0;
  CURL* easy = nullptr;
  std::string url;
  std::string body;
  char errorText[CURL_ERROR_SIZE] = {};
  bool tooLarge = false;
  const std::atomic<bool>* stopping = nullptr;
};

size_t OnBody(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  size_t n = size * count;
  // Checked before appending, so body never grows past the limit; exactly kMaxBodyBytes (64 << 20
  // = 67108864) still passes. The flag lets ResultOf name the cause instead of curl's plain write
  // error.
  if (t->body.size() + n > CurlTransport::kMaxBodyBytes) {
    t->tooLarge = true;
    return 0;  // makes curl end the transfer with a write error
  }
  t->body.append(data, n);
  return n;
}

// Lets a transfer stuck in a slow phase end promptly when the transport closes.
int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  auto* t = static_cast<Transfer*>(user);
  return t->stopping->load() ? 1 : 0;
}

bool IsFileUrl(std::string_view url) {
  if (url.size() < 7) return false;
  std::string scheme(url.substr(0, 7));
  std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return scheme == "file://";
}

}  // namespace

struct CurlTransport::Worker {
  struct Pending {
    Id id;
    std::string url;
    float timeout;
  };

  std::mutex mutex;
  std::vector<Pending> toStart;
  std::vector<Id> toCancel;
  std::vector<Finished> finished;
  std::atomic<bool> stopping{false};
  CURLM* multi = nullptr;
  std::map<Id, std::unique_ptr<Transfer>> running;  // worker thread only
  std::thread thread;

  Worker() {
    InitCurlOnce();
    multi = curl_multi_init();
    // Without a multi handle no thread starts; CurlTransport::Start sees the null and reports a
    // failure for each request at once.
    if (!multi) {
      LogError("CurlTransport: curl_multi_init failed; every request will fail");
      return;
    }
    thread = std::thread([this] { Run(); });
  }

  ~Worker() {
    // The flag is set before the wake, so the woken loop sees it and ends. Handles are released
    // only after the join, when no other thread uses running, and before the multi handle they are
    // attached to is cleaned up.
    stopping = true;
    if (multi) curl_multi_wakeup(multi);
    if (thread.joinable()) thread.join();
    for (auto& [id, t] : running) Release(*t);
    running.clear();
    if (multi) curl_multi_cleanup(multi);
  }

  void Wake() {
    if (multi) curl_multi_wakeup(multi);
  }

  void Run() {
    while (!stopping) {
      TakeOrders();
      int active = 0;
      curl_multi_perform(multi, &active);
      ReadDone();
      // Sleeps up to 1000 ms, or until there is socket activity or a wakeup. A wakeup sent while
      // the thread is not polling makes the next poll return at once, so an order that arrives
      // just after TakeOrders does not wait out the second.
      curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
  }

  void TakeOrders() {
    std::vector<Pending> starts;
    std::vector<Id> cancels;
    {
      // Swapping keeps the lock short: the curl work below runs without it and does not hold up
      // Start or Cancel.
      std::lock_guard lock(mutex);
      starts.swap(toStart);
      cancels.swap(toCancel);
    }
    for (auto& p : starts) Begin(p);
    for (Id id : cancels) {
      auto it = running.find(id);
      if (it == running.end()) continue;
      Release(*it->second);
      running.erase(it);
    }
  }

  void Begin(const Pending& p) {
    auto t = std::make_unique<Transfer>();
    t->id = p.id;
    t->url = p.url;
    t->stopping = &stopping;
    t->easy = curl_easy_init();
    if (!t->easy) {
      Report(p.id, HttpResult{0, {}, "curl_easy_init failed", false});
      return;
    }
    Configure(*t, p.timeout);
    if (curl_multi_add_handle(multi, t->easy) != CURLM_OK) {
      curl_easy_cleanup(t->easy);
      Report(p.id, HttpResult{0, {}, "curl_multi_add_handle failed", false});
      return;
    }
    running.emplace(p.id, std::move(t));
  }

  static void Configure(Transfer& t, float timeout) {
    CURL* e = t.easy;
    curl_easy_setopt(e, CURLOPT_URL, t.url.c_str());
    curl_easy_setopt(e, CURLOPT_PRIVATE, &t);
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.errorText);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, OnBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(e, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(e, CURLOPT_XFERINFOFUNCTION, OnProgress);
    curl_easy_setopt(e, CURLOPT_XFERINFODATA, &t);
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https,file");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, kMaxRedirects);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(e, CURLOPT_USERAGENT, "jikenbo/" JIKENBO_VERSION);
    curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
    // curl reads 0 as no limit, so a tiny positive timeout is raised to 1 ms. A timeout of 3 s
    // gives 3000 for both limits, as it caps the connect limit of 10000; a timeout of 0 gives no
    // total limit and 10000 for connecting.
    long timeoutMs = timeout > 0 ? std::max(1L, long(timeout * 1000)) : 0L;
    long connectMs = long(kConnectTimeoutSeconds * 1000);
    if (timeoutMs > 0) connectMs = std::min(connectMs, timeoutMs);
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, timeoutMs);
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, connectMs);
  }

  void ReadDone() {
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
      if (msg->msg != CURLMSG_DONE) continue;
      Transfer* t = nullptr;
      curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, reinterpret_cast<char**>(&t));
      Id id = t->id;
      // The order matters: curl's message is gone once Release removes the handle, and the erase
      // destroys t, hence the copied id.
      Report(id, ResultOf(*t, msg->data.result));
      Release(*t);
      running.erase(id);
    }
  }

  static HttpResult ResultOf(Transfer& t, CURLcode code) {
    HttpResult r;
    // A failed transfer gets no body, even if part of it had arrived.
    if (code != CURLE_OK) {
      r.timedOut = code == CURLE_OPERATION_TIMEDOUT;
      if (t.tooLarge) r.error = "response larger than " + std::to_string(kMaxBodyBytes) + " bytes";
      else r.error = t.errorText[0] ? t.errorText : curl_easy_strerror(code);
      return r;
    }
    long status = 0;
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
    r.status = status == 0 && IsFileUrl(t.url) ? 200 : int(status);
    r.body = std::move(t.body);
    return r;
  }

  void Release(Transfer& t) {
    curl_multi_remove_handle(multi, t.easy);
    curl_easy_cleanup(t.easy);
    t.easy = nullptr;
  }

  void Report(Id id, HttpResult result) {
    std::lock_guard lock(mutex);
    finished.push_back(Finished{id, std::move(result)});
  }
};

CurlTransport::CurlTransport() : _worker(std::make_unique<Worker>()) {}

// Defaulted here because Worker is a complete type only in this file; its destructor does the
// stopping and joining.
CurlTransport::~CurlTransport() = default;

void CurlTransport::Start(Id id, const std::string& url, float timeoutSeconds) {
  if (!_worker->multi) {
    _worker->Report(id, HttpResult{0, {}, "the HTTP transport could not start", false});
    return;
  }
  {
    std::lock_guard lock(_worker->mutex);
    _worker->toStart.push_back(Worker::Pending{id, url, timeoutSeconds});
  }
  _worker->Wake();
}

void CurlTransport::Cancel(Id id) {
  {
    std::lock_guard lock(_worker->mutex);
    // Drops an order the worker has not taken yet; the id also goes to toCancel in case the
    // transfer has already begun.
    std::erase_if(_worker->toStart, [id](const Worker::Pending& p) { return p.id == id; });
    _worker->toCancel.push_back(id);
  }
  _worker->Wake();
}

std::vector<HttpTransport::Finished> CurlTransport::Collect(float) {
  std::vector<Finished> out;
  std::lock_guard lock(_worker->mutex);
  out.swap(_worker->finished);
  return out;
}

}  // namespace eng
