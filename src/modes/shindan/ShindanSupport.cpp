/*
 * Turns answer numbers into letters and labels, tallies a case's answers into one diagnosis and
 * closes a finished case. These are free functions without lasting state of their own: diagnoses
 * live in GameManager's ShindanResult, and the case and section counts come from CaseFlow. That
 * result list may be shorter than the case list, so reading checks against the former and writing
 * against the latter.
 */
#include "modes/shindan/ShindanSupport.h"

#include <algorithm>
#include <array>

#include "content/RemoteDataManager.h"
#include "content/Section.h"
#include "core/GameManager.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "modes/case/CaseFlow.h"

namespace ShindanSupport {

std::string Letter(int32_t num) {
  return num >= 1 && num <= kAnswers ? std::string(1, char('A' + num - 1)) : std::string();
}

const std::string& AnswerLabel(const Section& section, int32_t num) {
  static const std::string none;
  return num >= 1 && num <= kAnswers ? section.W(num) : none;
}

void WriteAnswerLabels(const Section& section, eng::Text* const (&texts)[kAnswers]) {
  for (int32_t i = 0; i < kAnswers; ++i) {
    const std::string& label = AnswerLabel(section, i + 1);
    if (texts[i] && !label.empty()) texts[i]->SetText(label);
  }
}

std::string CaseCounter(int32_t caseNumber) {
  std::string digits = std::to_string(caseNumber < 0 ? -caseNumber : caseNumber);
  // The sign is taken off before padding, so -7 becomes "-007".
  if (digits.size() < 3) digits.insert(0, 3 - digits.size(), '0');
  return caseNumber < 0 ? "-" + digits : digits;
}

int32_t QuestionLimit() {
  int64_t stageCount = RemoteDataManager::GetStatus().StageCount;
  // Compared in 64 bits before narrowing, so a huge StageCount cannot wrap into a small limit.
  return int32_t(std::min<int64_t>(CaseFlow::SectionCount(), stageCount));
}

int32_t DominantAnswer(const std::vector<int32_t>& answers) {
  std::array<int32_t, kAnswers + 1> counts{};
  for (int32_t a : answers)
    if (a >= 1 && a <= kAnswers) counts[size_t(a)] += 1;
  // Slot 0 is never counted and stays 0, so any answer beats it. The strict comparison keeps the
  // earlier letter: 3, 2, 3, 2 gives 2.
  int32_t best = 0;
  for (int32_t a = 1; a <= kAnswers; ++a)
    if (counts[size_t(a)] > counts[size_t(best)]) best = a;
  return best;
}

int32_t DiagnosisOf(int32_t caseIndex) {
  auto& results = GameManager::Instance()->ShindanResult;
  return caseIndex >= 0 && size_t(caseIndex) < results.size() ? results[size_t(caseIndex)] : 0;
}

void SetDiagnosis(int32_t caseIndex, int32_t answer) {
  auto& results = GameManager::Instance()->ShindanResult;
  if (caseIndex < 0 || caseIndex >= CaseFlow::CaseCount()) {
    eng::LogWarning("Shindan: case index " + std::to_string(caseIndex) + " is outside the case list; no diagnosis kept");
    return;
  }
  if (results.size() <= size_t(caseIndex)) results.resize(size_t(CaseFlow::CaseCount()), 0);
  results[size_t(caseIndex)] = answer;
}

void CompleteSelectedCase() {
  auto* gm = GameManager::Instance();
  CaseFlow::AdvanceContinuePoint();
  // Must come before the next two steps: they change the selected case and section that are
  // counted here.
  gm->AddClearCount(gm->SelectStageNumber, gm->CurrentSection);
  gm->CurrentSection = 0;
  gm->LevelCompleted(gm->SelectStageNumber);
  CaseFlow::StoreContinuePoint();  // a restart takes up the next case
}

}  // namespace ShindanSupport
