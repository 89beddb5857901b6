/*
 * Holds the unlocking rule, the cover's wording and the conversion of the flag text to a list and
 * back. Nothing here touches the screen or global state: callers pass in the count and switches,
 * and store the changed text themselves.
 */
#include "modes/case/HintRules.h"

HintUnlock ChooseHintUnlock(int32_t hintCount, const HintSwitches& switches) {
  // The order of the tests matters: isReview 1 wins over every count. After that, counts 0 to 2
  // are free, 3 depends on hintReview, and from 4 on questionNum decides, so a count of 5 with
  // questionNum 0 gives a video.
  if (switches.isReview == 1) return HintUnlock::FreeUncounted;
  if (hintCount <= 2) return HintUnlock::Free;
  if (hintCount == 3) return switches.hintReview == 1 ? HintUnlock::Review : HintUnlock::Video;
  return switches.questionNum > 0 ? HintUnlock::Questionnaire : HintUnlock::Video;
}

std::string HintCoverText(HintUnlock unlock) {
  switch (unlock) {
    case HintUnlock::Review:
      return "レビューをして\nヒントを見ますか?";
    case HintUnlock::Video:
      return "動画を視聴して\nヒントを見ますか?";
    case HintUnlock::Questionnaire:
      return "アンケートに答えて\nヒントを見ますか?";
    case HintUnlock::Free:
    case HintUnlock::FreeUncounted:
      break;
  }
  return "ヒントを見ますか?";
}

HintFlags::HintFlags(std::string_view text) {
  if (text.empty()) return;
  size_t start = 0;
  // Each comma adds a flag: "1,0" gives two, and "1," gives "1" and an empty one, which reads as
  // locked.
  while (true) {
    size_t comma = text.find(',', start);
    _flags.emplace_back(text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
}

bool HintFlags::IsOpen(int32_t section) const { return Flag(section) == "1"; }

std::string HintFlags::Flag(int32_t section) const {
  if (section < 0 || size_t(section) >= _flags.size()) return "";
  return _flags[size_t(section)];
}

bool HintFlags::Open(int32_t section) {
  if (section < 0) return false;
  // With three flags, opening section 5 resizes the list to six: 3 and 4 become "0", and 5 is then
  // set to "1".
  if (size_t(section) >= _flags.size()) _flags.resize(size_t(section) + 1, "0");
  _flags[size_t(section)].assign(1, '1');  // not = "1": GCC 12 warns falsely about that copy
  return true;
}

std::string HintFlags::Text() const {
  std::string out;
  for (size_t i = 0; i < _flags.size(); ++i) {
    if (i) out += ',';
    out += _flags[i];
  }
  return out;
}
