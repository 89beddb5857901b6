/*
 * Picks the screen after a clear: 4 sections give kResult, 5 give kNext.
 */
#include "modes/kq/KQClearLayer.h"

#include "modes/case/CaseFlow.h"
#include "modes/kq/KQFlow.h"

std::string KQClearLayer::FamilyNextLayer() const {
  return CaseFlow::SectionCount() < KQFlow::kRevealCaseSections ? KQFlow::kResult : KQFlow::kNext;
}
