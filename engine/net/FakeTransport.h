// engine/net: scripted answers in virtual time, for tests. Time moves only by the dt
// that HttpClient::Poll passes on; a transfer completes in the Poll where its delay
// has passed (a delay of 0 completes in the next Poll). A request's own timeout is
// honoured in the same virtual time, as a real transport would.
//
// Answers for a url are used in the order they were scripted; once all are used the
// last one repeats. So Respond(u, ...) alone always answers the same, and
// FailWith(u, ...) then Respond(u, ...) fails the first request and answers the rest.
// A url with no script fails with the error "no route".
#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/net/HttpTransport.h"

namespace eng {

class FakeTransport : public HttpTransport {
 public:
  void Respond(const std::string& url, int status, std::string body, float delaySeconds = 0);
  void FailWith(const std::string& url, std::string errorText, float delaySeconds = 0);
  // The server never answers: the request ends only by its timeout or Cancel.
  void Never(const std::string& url);
  // Drops the script of url (it fails with "no route" again).
  void Forget(const std::string& url);

  // Every url started, in order (cancelled ones too).
  const std::vector<std::string>& Requested() const { return _requested; }
  size_t Pending() const { return _running.size(); }
  double Now() const { return _now; }

  void Start(Id id, const std::string& url, float timeoutSeconds) override;
  void Cancel(Id id) override;
  bool RunsInRealTime() const override { return false; }
  std::vector<Finished> Collect(float dt) override;

 private:
  struct Answer {
    HttpResult result;
    double delay = 0;
    bool never = false;
    bool used = false;
  };
  struct Running {
    Id id;
    double dueAt;  // < 0: never
    HttpResult result;
  };
  void Add(const std::string& url, Answer answer);
  Answer Take(const std::string& url);

  std::map<std::string, std::vector<Answer>> _script;
  std::vector<Running> _running;
  std::vector<std::string> _requested;
  double _now = 0;
};

}  // namespace eng
