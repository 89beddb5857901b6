// The suspects of one evidence-board case, keyed by the case's StageId. The
// tool screen carries the table as a scene-set list:
//   "_quenfoldData": [ { "Id": 1, "Section": [ { "TurnID": 5, "Illust": "qfd_case1_s1.png",
//       "SuspectId": 1, "SuspectName": "...", "Information": "...", "Answer": "" }, ... ] }, ... ]
#pragma once
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "modes/qfd/QuenfoldSection.h"

struct QuenfoldData {
  int32_t Id = 0;
  std::vector<QuenfoldSection> Section;

  // Reads a list of records; on a value of the wrong shape returns an error
  // text naming it (the list is then left as it was).
  static std::string ReadList(const nlohmann::json& value, std::vector<QuenfoldData>& out);
  // The record of case `id`, or null.
  static const QuenfoldData* Find(const std::vector<QuenfoldData>& list, int32_t id);
  // The suspect of card `suspectId`, or null.
  const QuenfoldSection* Suspect(int32_t suspectId) const;
};
