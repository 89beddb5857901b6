// The content document a server sends: read strictly or refused. Properties: every
// picture name that is kept makes a path inside its folder; a refused document
// leaves the run's document as it was; reading is deterministic.
#include <cstdint>

#include "FuzzSupport.h"
#include "content/PicturePath.h"
#include "content/RemoteDataManager.h"
#include "content/RemoteDataReader.h"

namespace {

void CheckPicture(std::string_view kind, const std::string& name) {
  if (name.empty()) return;
  FUZZ_CHECK(IsSafePictureName(name));
  std::string path = PicturePath(kind, name);
  std::string folder = "illust/" + std::string(kind) + "/";
  FUZZ_CHECK(path.rfind(folder, 0) == 0);
  FUZZ_CHECK(path.find("..") == std::string::npos);
  FUZZ_CHECK(path.find('\\') == std::string::npos);
  FUZZ_CHECK(path.find('\0') == std::string::npos);
}

void CheckPictures(const RemoteData& d) {
  for (const std::vector<StageData>* list : {&d.Data, d.Data_a ? &*d.Data_a : nullptr}) {
    if (!list) continue;
    for (const StageData& stage : *list) {
      if (stage.Illust) CheckPicture(PictureKind::Stage, *stage.Illust);
      CheckPicture(PictureKind::Stage, stage.Illust2);
      for (const Section& s : stage.Section) {
        CheckPicture(PictureKind::Stage, s.Illust);
        CheckPicture(PictureKind::QuestionImage, s.QuestionImage);
        CheckPicture(PictureKind::Answer, s.AnswerImage);
        CheckPicture(PictureKind::Answer, s.BadAnswerImage);
        CheckPicture(PictureKind::Result, s.ResultImage);
        for (int n = 1; n <= 5; ++n) CheckPicture(PictureKind::Item, s.ItemImage(n));
      }
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text = fuzz::Text(data, size);
  RemoteDataReader::Result first = RemoteDataReader::Read(text);
  FUZZ_CHECK(first.data.has_value() == first.error.empty());
  if (first.data) CheckPictures(*first.data);
  RemoteDataReader::Result again = RemoteDataReader::Read(text);
  FUZZ_CHECK(again.error == first.error);
  FUZZ_CHECK(again.data.has_value() == first.data.has_value());

  // The run's document: a refused text keeps the one before. (Only refused texts
  // reach it: a kept one would retire the document, which the run holds on to.)
  if (first.data) return 0;
  static const std::string kBefore = R"({"data":[{"stageId":7,"stageName":"before","section":[{"sectionId":1}]}],
                                         "status":{},"status_android":{"review_count":3}})";
  static const bool taken = RemoteDataManager::TakeDocument(kBefore).empty();
  FUZZ_CHECK(taken);
  const RemoteData* before = &RemoteDataManager::GetRemoteData();
  FUZZ_CHECK(!RemoteDataManager::TakeDocument(text).empty());
  FUZZ_CHECK(RemoteDataManager::IsDone());
  FUZZ_CHECK(&RemoteDataManager::GetRemoteData() == before);
  FUZZ_CHECK(RemoteDataManager::GetData().size() == 1 && RemoteDataManager::GetData()[0].StageName == "before");
  FUZZ_CHECK(RemoteDataManager::GetStatus().ReviewCount == 3);
  return 0;
}
