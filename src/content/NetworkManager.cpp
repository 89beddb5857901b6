/*
 * Serves queued GET requests one at a time through a three-state machine. connect only appends;
 * update makes at most one transition per call, starts the head's request and polls it until it
 * ends or times out. Finish then pops the head before its callback gets the outcome. The client
 * and clock are either fixed at construction or taken from the running app at each step.
 */
#include "content/NetworkManager.h"

#include "engine/app/App.h"
#include "engine/core/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/net/HttpRequest.h"

NetworkManager& NetworkManager::getInstance() {
  static NetworkManager instance;
  return instance;
}

NetworkManager::NetworkManager(eng::HttpClient& http, std::function<double()> unscaledTime)
    : _followsApp(false), _http(&http), _now(std::move(unscaledTime)) {}

NetworkManager::~NetworkManager() {
  if (m_pWWW && !m_pWWW->IsDone()) m_pWWW->Cancel();
}

void NetworkManager::connect(WWWParam wwwParam) { m_pConnectList.push_back(std::move(wwwParam)); }

std::string NetworkManager::RequestUrl(const WWWParam& p) {
  return p.baseUrl + "?func_id=" + std::to_string(p.funcId) + "&interstitial_registration_id=" + p.regId;
}

// The shared instance is made before any app exists: it uses the running app's
// client and clock at each step, so a later app (tests, tools) is used as well.
bool NetworkManager::EnsureServices() {
  if (!_followsApp) return _http != nullptr;
  eng::App* app = eng::App::Current();
  if (!app) {
    // Logged once per process, since update can come here every frame while requests wait.
    static bool told = false;
    if (!told) eng::LogError("NetworkManager: no running app, the requests wait");
    told = true;
    return false;
  }
  _http = &app->http();
  // The plain app pointer is enough because _now is called only in update, after this function has
  // renewed it.
  _now = [app] { return double(app->clock().unscaledTime()); };
  return true;
}

void NetworkManager::Clear() {
  m_pConnectList.clear();
  if (m_pWWW && !m_pWWW->IsDone()) m_pWWW->Cancel();
  m_pWWW.reset();
  m_nState = STATE_REQUEST_WAIT;
}

void NetworkManager::update() {
  // An idle queue returns before asking for services, so running without an app logs nothing until
  // a request is queued.
  if (m_pConnectList.empty() && m_nState == STATE_REQUEST_WAIT) return;
  if (!EnsureServices()) return;
  switch (m_nState) {
    case STATE_REQUEST_WAIT:
      if (!m_pConnectList.empty()) m_nState = STATE_CONNECT;
      break;
    case STATE_CONNECT: {
      if (m_pConnectList.empty()) {
        m_nState = STATE_REQUEST_WAIT;
        break;
      }
      const WWWParam& head = m_pConnectList.front();
      if (head.baseUrl.empty() || head.pList.empty()) {
        m_pConnectList.pop_front();
        m_nState = STATE_REQUEST_WAIT;
        break;
      }
      m_pWWW = _http->Get(RequestUrl(head), 0);
      m_fTime = _now();
      m_nState = STATE_CONNECT_WAIT;
      break;
    }
    case STATE_CONNECT_WAIT: {
      if (m_pConnectList.empty()) {  // nothing to answer to
        Finish();
        break;
      }
      // A copy, because Finish destroys the head that owns the original.
      NetCallback callback = m_pConnectList.front().callback;
      int32_t code;
      std::string text;
      if (!m_pWWW) {
        code = NetStatusID::CONNECT;
      } else if (!m_pWWW->IsDone()) {
        if (_now() - m_fTime < TIME_OUT) break;
        code = NetStatusID::TIME_OUT;
      } else if (!m_pWWW->Error().empty() || m_pWWW->Body().empty()) {
        code = NetStatusID::CONNECT;
        text = m_pWWW->Error();
      } else {
        code = NetStatusID::SUCCESS;
        text = m_pWWW->Body();
      }
      // Finish runs before the callback, so the callback finds the queue back in
      // STATE_REQUEST_WAIT. It may call connect or Clear: a request it adds to an empty queue
      // would otherwise not be the head popped here, but the finished one's state would overwrite
      // what Clear had set.
      Finish();
      if (callback) callback(code, text);
      break;
    }
  }
}

// Removes the head, releases the request (aborting it when still running) and
// waits for the next one.
void NetworkManager::Finish() {
  if (!m_pConnectList.empty()) m_pConnectList.pop_front();
  if (m_pWWW && !m_pWWW->IsDone()) m_pWWW->Cancel();
  m_pWWW.reset();
  m_nState = STATE_REQUEST_WAIT;
}
