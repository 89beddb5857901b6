/*
 * Answers requests from a script kept per url, on a virtual clock. Start picks the answer and
 * fixes its due time and outcome right away, the timeout included; Collect then advances the clock
 * and hands out what has come due. Changing the script later therefore does not affect requests
 * already started.
 */
#include "engine/net/FakeTransport.h"

#include <algorithm>
#include <cstdio>

namespace eng {
namespace {
// Frame times summed as floats drift a little; a due time this close counts as passed.
constexpr double kSlack = 1e-6;

std::string TimeoutText(float seconds) {
  char text[64];
  std::snprintf(text, sizeof text, "timed out after %.3g s", double(seconds));
  return text;
}
}  // namespace

void FakeTransport::Add(const std::string& url, Answer answer) {
  _script[url].push_back(std::move(answer));
}

void FakeTransport::Respond(const std::string& url, int status, std::string body, float delaySeconds) {
  Add(url, Answer{HttpResult{status, std::move(body), {}, false}, delaySeconds});
}

void FakeTransport::FailWith(const std::string& url, std::string errorText, float delaySeconds) {
  Add(url, Answer{HttpResult{0, {}, std::move(errorText), false}, delaySeconds});
}

void FakeTransport::Never(const std::string& url) {
  Answer answer;
  answer.never = true;
  Add(url, std::move(answer));
}

void FakeTransport::Forget(const std::string& url) { _script.erase(url); }

FakeTransport::Answer FakeTransport::Take(const std::string& url) {
  auto it = _script.find(url);
  if (it == _script.end() || it->second.empty())
    return Answer{HttpResult{0, {}, "no route", false}, 0};
  auto& answers = it->second;
  auto next = std::find_if(answers.begin(), answers.end(), [](const Answer& a) { return !a.used; });
  // Used entries stay in the list, which is what lets the last one repeat, its delay included.
  if (next == answers.end()) return answers.back();
  next->used = true;
  return *next;
}

void FakeTransport::Start(Id id, const std::string& url, float timeoutSeconds) {
  _requested.push_back(url);
  Answer answer = Take(url);
  Running run{id, answer.never ? -1.0 : _now + answer.delay, std::move(answer.result)};
  bool hasTimeout = timeoutSeconds > 0;
  // With _now at 10, a delay of 5 and a timeout of 3, the request comes due at 13 as timed out. A
  // delay equal to the timeout still delivers the answer. A Never answer without a timeout keeps
  // dueAt at -1 and leaves only by Cancel.
  if (hasTimeout && (run.dueAt < 0 || answer.delay > timeoutSeconds)) {
    run.dueAt = _now + timeoutSeconds;
    run.result = HttpResult{0, {}, TimeoutText(timeoutSeconds), true};
  }
  _running.push_back(std::move(run));
}

void FakeTransport::Cancel(Id id) {
  std::erase_if(_running, [id](const Running& r) { return r.id == id; });
}

std::vector<HttpTransport::Finished> FakeTransport::Collect(float dt) {
  // A negative dt counts as 0, so the clock cannot run backwards.
  _now += std::max(0.0f, dt);
  std::vector<Running> due;
  std::vector<Running> still;
  for (auto& r : _running) {
    if (r.dueAt >= 0 && r.dueAt <= _now + kSlack) due.push_back(std::move(r));
    else still.push_back(std::move(r));
  }
  _running = std::move(still);
  // Finished in the order of their due times; equal times in the order started.
  std::stable_sort(due.begin(), due.end(), [](const Running& a, const Running& b) { return a.dueAt < b.dueAt; });
  std::vector<Finished> out;
  out.reserve(due.size());
  for (auto& r : due) out.push_back(Finished{r.id, std::move(r.result)});
  return out;
}

}  // namespace eng
