// What the two diagnosis screens and the result panel share: the answer numbers
// (1 to 4 for A to D), the labels a question gives its answers, the case counter,
// the question limit of a multi-question case and the diagnosis kept per case.
//
// A diagnosis has no right answer. Each answer letter stands for one detective
// type; a case's diagnosis is the letter it was answered with (one question) or
// the letter chosen most often over its questions, kept in
// GameManager.ShindanResult (one entry per case, 0 while undiagnosed).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace eng {
class Text;
}
struct Section;

namespace ShindanSupport {
constexpr int32_t kAnswers = 4;
constexpr int32_t kNoAnswer = -1;

// "A" to "D" for 1 to 4, "" otherwise.
std::string Letter(int32_t num);
// The label the section gives answer `num`: its w1..w4; "" when it gives none.
const std::string& AnswerLabel(const Section& section, int32_t num);
// Writes the section's labels onto the four answer texts (A..D order); a text
// whose answer has no label keeps what the scene gives it.
void WriteAnswerLabels(const Section& section, eng::Text* const (&texts)[kAnswers]);
// The case number with at least three digits: 1 -> "001".
std::string CaseCounter(int32_t caseNumber);
// The number of questions a multi-question case asks: the smaller of its
// section count and the platform record's StageCount.
int32_t QuestionLimit();
// The answer chosen most often; a tie goes to the earlier letter; 0 when no
// entry is an answer (entries outside 1..4 count for nothing).
int32_t DominantAnswer(const std::vector<int32_t>& answers);
// The diagnosis of case `caseIndex` (0 when it has none or lies outside the list).
int32_t DiagnosisOf(int32_t caseIndex);
void SetDiagnosis(int32_t caseIndex, int32_t answer);
// The selected case counts as played through: its current section cleared, the
// last-completed pointers moved, the case completed (the next one opens and the
// selection moves to it), the section back at 0 and the game saved.
void CompleteSelectedCase();
}  // namespace ShindanSupport
