// engine/scene: component types by name, for scene files.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"

namespace eng {

class ComponentRegistry {
 public:
  using Factory = std::function<std::unique_ptr<Component>()>;

  template <class T>
  void Register(std::string name) {
    _factories[std::move(name)] = [] { return std::make_unique<T>(); };
  }
  bool Has(std::string_view name) const { return _factories.find(name) != _factories.end(); }
  // Null for an unknown type.
  std::unique_ptr<Component> Create(std::string_view name) const;
  std::vector<std::string> Names() const;

 private:
  std::map<std::string, Factory, std::less<>> _factories;
};

}  // namespace eng
