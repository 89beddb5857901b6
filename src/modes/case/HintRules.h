// The hint rules: how the next hint of the game is unlocked, the question printed
// on the cover, and a case's unlock flags ("1,0,0,..." with one flag per section).
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// What the cover's button does for the next hint.
enum class HintUnlock : int32_t {
  FreeUncounted,  // the platform's IsReview is 1: every hint is free and not counted
  Free,           // one of the first three hints of the game
  Review,         // the fourth hint, with hint review on: a store review
  Video,          // a rewarded video
  Questionnaire,  // the short questionnaire
};

// The remote switches the rules read.
struct HintSwitches {
  int64_t isReview = 0;     // platform record: 1 = hints are free
  int64_t hintReview = 0;   // "status" record: 1 = the fourth hint asks for a review
  int64_t questionNum = 0;  // platform record: > 0 = the questionnaire is offered
};

// HintCount is the number of hints unlocked so far in the whole game.
HintUnlock ChooseHintUnlock(int32_t hintCount, const HintSwitches& switches);
// The question on the cover for that way of unlocking.
std::string HintCoverText(HintUnlock unlock);
// The unlock is counted in HintCount.
inline bool CountsHint(HintUnlock unlock) { return unlock != HintUnlock::FreeUncounted; }

// A case's hint flags as the save record keeps them: texts joined with ",",
// "0" locked and "1" unlocked. A new record holds ten flags, so a case with more
// sections has sections without a flag: those read as locked, and unlocking one
// lengthens the list with locked flags up to it.
class HintFlags {
 public:
  explicit HintFlags(std::string_view text);
  bool IsOpen(int32_t section) const;
  // The flag text of a section, "" when it has none.
  std::string Flag(int32_t section) const;
  // False (nothing changes) for a negative section.
  bool Open(int32_t section);
  std::string Text() const;
  size_t size() const { return _flags.size(); }

 private:
  std::vector<std::string> _flags;
};
