/*
 * Binds ease and loop settings to scene fields that are written as names.
 */
#include "anim/AnimFields.h"

#include <nlohmann/json.hpp>
#include <string>

#include "engine/scene/FieldSet.h"

void AddEaseField(eng::FieldSet& fields, std::string_view name, eng::Ease& ease) {
  // The lambda holds a reference to the caller's ease, so that variable must live as long as the
  // field set uses it. A non-string or unknown name returns the error text.
  fields.AddCustom(name, [&ease](const nlohmann::json& j) -> std::string {
    if (!j.is_string() || !eng::ParseEase(j.get<std::string>(), &ease))
      return "expected an ease name such as \"Linear\" or \"OutQuad\"";
    return {};
  });
}

void AddLoopTypeField(eng::FieldSet& fields, std::string_view name, eng::LoopType& loopType) {
  fields.AddEnum(name, loopType,
                 {{"Restart", eng::LoopType::Restart},
                  {"Yoyo", eng::LoopType::Yoyo},
                  {"Incremental", eng::LoopType::Incremental}});
}
