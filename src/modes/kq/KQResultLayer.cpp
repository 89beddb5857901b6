/*
 * Fills the inherited answer widgets from the current section, with the case's section count
 * choosing which texts and picture are used, and names the screens that follow.
 */
#include "modes/kq/KQResultLayer.h"

#include "content/PicturePath.h"
#include "content/Section.h"
#include "engine/ui/Image.h"
#include "modes/case/CaseFlow.h"
#include "modes/kq/KQFlow.h"

void KQResultLayer::Create() {
  NextLayer::Create();
  // No word answers on this screen.
  _mojiObj = nullptr;
}

void KQResultLayer::SetAnswerData() {
  const Section* section = CaseFlow::CurrentSectionData("KQResultLayer");
  if (!section) return;
  // With 4 sections the section's Answer and AnswerImage are shown; with 5, its ResultText and
  // ResultImage.
  bool shortCase = CaseFlow::SectionCount() < KQFlow::kRevealCaseSections;
  CaseFlow::SetScrollText(_answerText, _textScroll, shortCase ? section->Answer : section->ResultText);
  std::string picture = PicturePath(PictureKind::Stage, shortCase ? section->AnswerImage : section->ResultImage);
  // An empty picture path hides the picture object instead of leaving an earlier sprite on show.
  if (_answerObj) _answerObj->SetActive(!picture.empty());
  if (_answerImage && !picture.empty()) _answerImage->SetSprite(picture);
  if (_btnList) _btnList->SetActive(shortCase);
  if (_btnShare) _btnShare->SetActive(shortCase);
}

std::string KQResultLayer::LastCaseLayerName() const { return KQFlow::kList; }

std::string KQResultLayer::PlayOnLayerName() const { return KQFlow::kPlay; }
