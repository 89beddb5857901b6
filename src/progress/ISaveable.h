// Something that puts a record into the save file under its own id.
#pragma once
#include <nlohmann/json_fwd.hpp>
#include <string>

class ISaveable {
 public:
  virtual ~ISaveable() = default;
  virtual std::string SaveId() const = 0;
  // The record to store: a JSON object whose members keep their order.
  virtual nlohmann::ordered_json Save() = 0;
};
