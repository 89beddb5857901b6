// The save file. Properties: a save.json the reader refuses gives the backup's
// record; the record read loads into the progress with every count in its range,
// and what the progress saves reads back to the same record.
#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>

#include "FuzzSupport.h"
#include "content/StageData.h"
#include "engine/core/JsonLimits.h"
#include "engine/platform/Files.h"
#include "engine/storage/PreferenceStore.h"
#include "progress/GameProgress.h"
#include "progress/SaveManager.h"

namespace {

// Stage ids run one ahead of the index: cases[0] has id 1 and cases[2] has id 3.
std::vector<StageData> ThreeCases() {
  std::vector<StageData> cases(3);
  for (int i = 0; i < 3; ++i) cases[size_t(i)].StageId = i + 1;
  return cases;
}

// The controller's fields the progress works on.
struct Fields {
  LevelSaveMap levelSaveDatas;
  LevelSaveList levelSaveDataList;
  std::map<std::string, bool> firstCheck;
  int32_t LastCompletedLevel = 0, LastCompletedSection = 0, SelectStageNumber = 0, CurrentSection = 0;
  std::string SelectStageName = "0";
  bool IsBGM = true, IsFirstOpen = true, IsTutorialPlayed = false, IsReviewDone = false;
  int32_t ReviewCount = 0, HintCount = 0, ClassPoint = 50;
  std::vector<StageData> cases = ThreeCases();
  eng::PreferenceStore prefs;

  // Each call makes a new GameProgress, so state carried from a Load to a later Save lives in
  // these fields. The braces fill ProgressState by position, so the order here must follow its
  // members.
  GameProgress Progress() {
    ProgressState s{levelSaveDatas, levelSaveDataList, firstCheck, LastCompletedLevel, LastCompletedSection,
                    SelectStageNumber, SelectStageName, CurrentSection, IsBGM, IsFirstOpen, IsTutorialPlayed,
                    IsReviewDone, ReviewCount, HintCount, ClassPoint};
    return GameProgress(s, cases, prefs);
  }
};

// The id must equal the top-level key in kBackup, or the backup would hold no record for this
// object.
struct GameRecord : ISaveable {
  std::string SaveId() const override { return "game_manager"; }
  nlohmann::ordered_json Save() override { return nullptr; }  // keeps what the file had
};

// The class_point of 62 differs from the default of 50 in Fields and serves as the mark by which
// the test recognises the backup's record.
const char* kBackup =
    R"({"game_manager":{"last_level_completed":1,"level_save_data":[{"level_number":0,"stage_id":1,"status":2,)"
    R"("hint":"0,0,0,0,0,0,0,0,0,0","clearLevel":3}],"review_count":4,"hint_count":1,"class_point":62}})";

bool InRange(int32_t v) { return v >= 0 && v <= GameProgress::kMaxCounter; }

}  // namespace

// The folder is shared by all runs in the process, so both files are written again each time and
// no run depends on what the one before left.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text = fuzz::Text(data, size);
  const std::filesystem::path& dir = fuzz::Folder();
  std::string file = (dir / "save.json").string(), backup = (dir / "save_backup.json").string();
  FUZZ_CHECK(eng::WriteFileAtomic(file, text));
  FUZZ_CHECK(eng::WriteFileAtomic(backup, kBackup));

  SaveManager saves;
  saves.SetFilePaths(file, backup);
  GameRecord game;
  saves.Register(&game);
  const nlohmann::ordered_json* record = saves.LoadSave(game);
  // With exceptions turned off, broken text gives a discarded value instead of a throw.
  nlohmann::ordered_json root = nlohmann::ordered_json::parse(text, nullptr, false);
  // Text that parses can still be unusable: `[1]` is an array, so the backup must answer. `{}`
  // counts as usable although it has no game_manager entry, and then nothing is asserted about
  // `record`.
  bool mainUsable = !root.is_discarded() && root.is_object() && eng::JsonTooDeep(text).empty();
  if (!mainUsable) {
    FUZZ_CHECK(record && record->at("class_point") == 62);
  }

  Fields f;
  // A refused record is an accepted outcome and ends the run; the checks below apply only to
  // loaded progress.
  if (!f.Progress().Load(record)) return 0;
  for (int32_t v : {f.HintCount, f.ReviewCount, f.ClassPoint}) FUZZ_CHECK(InRange(v));
  for (auto& r : f.levelSaveDataList) FUZZ_CHECK(InRange(r->clearLevel));
  // A count at kMaxCounter must still have room for one more. The pair restores the value, so the
  // record saved below is not affected.
  f.ReviewCount += 1;  // as a question shown does
  f.ReviewCount -= 1;
  (void)f.Progress().GetAllClearCount();

  nlohmann::ordered_json saved = f.Progress().Save();
  // Starts from default fields and an empty preference store, so apart from the two values copied
  // from `f`, what it saves has to come from `saved`.
  Fields again;
  again.LastCompletedLevel = f.LastCompletedLevel;
  FUZZ_CHECK(again.Progress().Load(&saved));
  // Set again because Load works on this field too; both sides then save with the same last level
  // and section.
  again.LastCompletedLevel = f.LastCompletedLevel;
  again.LastCompletedSection = f.LastCompletedSection;
  // ordered_json compares objects with their key order, so the second save must also write its
  // keys in the same sequence.
  FUZZ_CHECK(again.Progress().Save() == saved);
  return 0;
}
