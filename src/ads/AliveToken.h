// A guard for callbacks handed to the ad services: the services may answer after
// the manager that asked has gone (scene end, tests), and a guarded callback then
// does nothing.
#pragma once
#include <memory>
#include <utility>

class AliveToken {
 public:
  template <class F>
  auto Guard(F fn) const {
    return [alive = std::weak_ptr<char>(_alive), fn = std::move(fn)](auto&&... args) {
      if (!alive.expired()) fn(std::forward<decltype(args)>(args)...);
    };
  }

 private:
  std::shared_ptr<char> _alive = std::make_shared<char>();
};
