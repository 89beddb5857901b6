/*
 * Makes a new component on each Create call by running the factory stored under the name; Names
 * comes out sorted.
 */
#include "engine/scene/ComponentRegistry.h"

namespace eng {

std::unique_ptr<Component> ComponentRegistry::Create(std::string_view name) const {
  auto it = _factories.find(name);
  if (it == _factories.end()) return nullptr;
  return it->second();
}

std::vector<std::string> ComponentRegistry::Names() const {
  std::vector<std::string> out;
  for (auto& [n, f] : _factories) out.push_back(n);
  return out;
}

}  // namespace eng
