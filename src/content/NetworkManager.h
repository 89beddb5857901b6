// A small queue of HTTP requests served one at a time with a 60 s time-out, used
// by the house-ad client. update() advances it by one step; the client calls it
// once per frame. Times come from the engine clock (unscaled), never the wall clock.
//
//   STATE_REQUEST_WAIT  a request is queued      -> STATE_CONNECT
//   STATE_CONNECT       the head has an address and at least one entry: GET it
//                       -> STATE_CONNECT_WAIT; otherwise drop it silently
//                       -> STATE_REQUEST_WAIT
//   STATE_CONNECT_WAIT  no request: CONNECT; 60 s passed: TIME_OUT; finished with
//                       an error or an empty body: CONNECT + the error text; else
//                       SUCCESS + the body. Then the head goes -> STATE_REQUEST_WAIT
//
// A new request therefore starts two steps after the previous one finished.
#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace eng {
class HttpClient;
class HttpRequest;
}  // namespace eng

// The outcome codes passed to a NetCallback.
struct NetStatusID {
  static constexpr int32_t SUCCESS = 0;
  static constexpr int32_t CONNECT = 1;  // connection or server error
  static constexpr int32_t TIME_OUT = 2;
};

using NetCallback = std::function<void(int32_t nErrorID, const std::string& strText)>;

// Only the number of entries of a request's list matters: keys and values are not sent.
struct KeyValue {
  std::string strKey;
  std::string strValue;
  int32_t nValueType = 0;
};

struct WWWParam {
  std::string baseUrl;
  std::vector<KeyValue> pList;
  NetCallback callback;
  int32_t funcId = 0;
  std::string regId;
};

class NetworkManager {
 public:
  enum State : int32_t { STATE_REQUEST_WAIT = 0, STATE_CONNECT = 1, STATE_CONNECT_WAIT = 2 };
  static constexpr float TIME_OUT = 60.0f;

  // The process-wide queue, on the running game's HTTP client and clock.
  static NetworkManager& getInstance();
  // A queue on the given client and clock (seconds of unscaled time), for tests.
  NetworkManager(eng::HttpClient& http, std::function<double()> unscaledTime);
  ~NetworkManager();

  void connect(WWWParam wwwParam);
  void update();
  // Drops every request without calling back (and aborts the one in flight). The
  // owner of the callbacks calls it when it goes, so none reaches a gone object.
  void Clear();

  int32_t state() const { return m_nState; }
  size_t queued() const { return m_pConnectList.size(); }
  // The address a request is sent to.
  static std::string RequestUrl(const WWWParam& p);

 private:
  NetworkManager() = default;
  bool EnsureServices();
  void Finish();

  std::deque<WWWParam> m_pConnectList;
  int32_t m_nState = STATE_REQUEST_WAIT;
  std::shared_ptr<eng::HttpRequest> m_pWWW;
  double m_fTime = 0;
  bool _followsApp = true;  // the shared instance; a test's queue keeps its client
  eng::HttpClient* _http = nullptr;
  std::function<double()> _now;
};
