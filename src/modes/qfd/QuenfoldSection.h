// One suspect of an evidence-board case: the card's picture and name, what the
// suspect says when asked (the information dialog) and, for the culprit only, a
// non-empty Answer. Dropping the decisive evidence on a card with an Answer
// solves the case; on a card without one it is a miss.
#pragma once
#include <cstdint>
#include <string>

struct QuenfoldSection {
  int32_t TurnID = 0;
  std::string Illust;       // picture name under illust/suspect/ (".png" is removed)
  int32_t SuspectId = 0;    // 1 to 4: the card it goes on
  std::string SuspectName;
  std::string Information;
  std::string Answer;       // empty for the innocent
};
