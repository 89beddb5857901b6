// One case of the content document.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "content/Section.h"

struct StageData {
  int32_t StageId = 0;                 // "stageId": 1-based; its save record is keyed StageId - 1
  std::string StageName;               // "stageName"
  std::vector<::Section> Section;      // "section": the questions in play order
  // "illust": when the key is there (even with an empty text) every section shows
  // this picture; when it is absent or null (nullopt) each section shows its own.
  std::optional<std::string> Illust;
  std::string Illust2;                 // "illust2": second picture of a comparison case

  // The picture a section of this case shows: the case picture when the case has
  // one, else the section's own. Empty outside the section list.
  const std::string& SectionIllust(size_t sectionIndex) const;
};
