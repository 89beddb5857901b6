/*
 * Returns references, so the fallback empty text is a static that outlives the call.
 */
#include "content/StageData.h"

const std::string& StageData::SectionIllust(size_t sectionIndex) const {
  static const std::string empty;
  if (Illust) return *Illust;
  return sectionIndex < Section.size() ? Section[sectionIndex].Illust : empty;
}
