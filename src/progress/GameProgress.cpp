/*
 * Applies the progress rules to state that belongs to the caller, and converts that state to and
 * from the saved JSON record. Case records are kept twice: in a map keyed by case index, which
 * Save writes and most lookups use, and in a list addressed by position. Load fills both, and
 * rebuilds the records through CreateLevelSaveData when the save holds too few. The continue
 * point, the sound setting and the per-section flags go through the preference store instead,
 * apart from the record. Case indices count from 0, stage ids from 1.
 */
#include "progress/GameProgress.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/JsonLimits.h"
#include "engine/core/Log.h"
#include "engine/storage/PreferenceStore.h"

using eng::Log;
using nlohmann::ordered_json;

std::string ProgressKeys::Play(int32_t stage, int32_t section) {
  return "play_" + std::to_string(stage) + "_" + std::to_string(section);
}
std::string ProgressKeys::BadClear(int32_t stage, int32_t section) {
  return "bad_clear_" + std::to_string(stage) + "_" + std::to_string(section);
}
std::string ProgressKeys::BadComplete(int32_t stage) { return "bad_complete_" + std::to_string(stage); }

namespace {

// A member of a saved record; a missing one reads as the default, a wrong one too
// with a log line.
int32_t ReadInt(const ordered_json& obj, const char* key) {
  auto it = obj.find(key);
  if (it == obj.end() || it->is_null()) return 0;
  // Unsigned values are compared as uint64 first: one above the int64 range would turn negative if
  // read as int64. Fractions match neither branch and end at the warning.
  if (it->is_number_unsigned()) {
    if (it->get<uint64_t>() <= uint64_t(INT32_MAX)) return int32_t(it->get<uint64_t>());
  } else if (it->is_number_integer()) {
    int64_t v = it->get<int64_t>();
    if (v >= INT32_MIN && v <= INT32_MAX) return int32_t(v);
  }
  eng::LogWarning(std::string("save data: ") + key + " = " + eng::JsonHead(*it) + " is not an int32, read as 0");
  return 0;
}

// A count the game only raises (by one at a time): an edited save cannot start it
// where raising it overflows.
int32_t ReadCounter(const ordered_json& obj, const char* key) {
  int32_t v = ReadInt(obj, key);
  // A value out of range is dropped, not clamped: both -1 and 2000000000 read as 0.
  if (v >= 0 && v <= GameProgress::kMaxCounter) return v;
  eng::LogWarning(std::string("save data: ") + key + " = " + std::to_string(v) + " is outside 0.." +
                  std::to_string(GameProgress::kMaxCounter) + ", read as 0");
  return 0;
}

bool ReadBool(const ordered_json& obj, const char* key) {
  auto it = obj.find(key);
  if (it == obj.end() || it->is_null()) return false;
  if (it->is_boolean()) return it->get<bool>();
  eng::LogWarning(std::string("save data: ") + key + " = " + eng::JsonHead(*it) + " is not a bool, read as false");
  return false;
}

std::string ReadText(const ordered_json& obj, const char* key, const std::string& def) {
  auto it = obj.find(key);
  if (it == obj.end() || it->is_null()) return def;
  if (it->is_string()) return it->get<std::string>();
  eng::LogWarning(std::string("save data: ") + key + " = " + eng::JsonHead(*it) + " is not a text, the default is used");
  return def;
}

ordered_json LevelJson(int32_t level, const LevelSaveData& r) {
  ordered_json o = ordered_json::object();
  o["level_number"] = level;
  o["stage_id"] = r.stageId;
  o["status"] = r.status;
  o["hint"] = r.hints;
  o["clearLevel"] = r.clearLevel;
  return o;
}

// Invalid UTF-8 is replaced; the library's default handler would throw, and texts from a save can
// hold such bytes.
std::string Compact(const ordered_json& j) { return j.dump(-1, ' ', false, ordered_json::error_handler_t::replace); }

}  // namespace

// The state struct is copied, but it holds only references, so changes reach the caller's fields.
// Those fields, the case list and the preference store must outlive this object.
GameProgress::GameProgress(ProgressState state, const std::vector<StageData>& cases, eng::PreferenceStore& prefs)
    : _s(state), _cases(cases), _prefs(prefs) {}

ordered_json GameProgress::Save() const {
  ordered_json levels = ordered_json::array();
  // Only the map is written; a record that stands in the list alone does not reach the save.
  for (auto& [level, record] : _s.levelSaveDatas) levels.push_back(LevelJson(level, *record));
  ordered_json o = ordered_json::object();
  o["last_level_completed"] = _s.LastCompletedLevel;
  o["last_section_completed"] = _s.LastCompletedSection;
  o["level_save_data"] = std::move(levels);
  o["is_review_done"] = _s.IsReviewDone;
  o["is_first_open"] = _s.IsFirstOpen;
  o["is_tutorial_played"] = _s.IsTutorialPlayed;
  o["review_count"] = _s.ReviewCount;
  o["hint_count"] = _s.HintCount;
  o["class_point"] = _s.ClassPoint;
  return o;
}

// The record's last_level_completed and last_section_completed are not read here. The two fields
// change only when the records are rebuilt, and then they come from the preferences.
bool GameProgress::Load(const ordered_json* record) {
  Log("=== LOAD ===");
  if (!record) return false;
  if (!record->is_object()) {
    eng::LogWarning("save data: the game_manager record is not an object, treated as no save");
    return false;
  }
  const ordered_json& r = *record;
  _s.HintCount = ReadCounter(r, "hint_count");
  _s.ReviewCount = ReadCounter(r, "review_count");
  _s.IsFirstOpen = ReadBool(r, "is_first_open");
  _s.IsTutorialPlayed = ReadBool(r, "is_tutorial_played");
  _s.IsReviewDone = ReadBool(r, "is_review_done");
  _s.ClassPoint = ReadCounter(r, "class_point");

  auto levels = r.find("level_save_data");
  if (levels != r.end() && levels->is_array()) {
    for (const ordered_json& e : *levels) {
      if (!e.is_object()) {
        eng::LogWarning("save data: a level_save_data entry is not an object, skipped: " + eng::JsonHead(e));
        continue;
      }
      auto data = std::make_shared<LevelSaveData>();
      data->stageId = ReadInt(e, "stage_id");
      data->status = ReadInt(e, "status");
      data->hints = ReadText(e, "hint", data->hints);
      data->clearLevel = ReadCounter(e, "clearLevel");
      int32_t level = ReadInt(e, "level_number");
      Log("### Level Save Data = " + Compact(LevelJson(level, *data)));
      // Map and list share this one object, so a change through either shows in both. If a
      // level_number occurs twice, the map keeps the later record while the list holds both.
      Store(level, data);
      _s.levelSaveDataList.push_back(data);
    }
  } else if (levels != r.end() && !levels->is_null()) {
    eng::LogWarning("save data: level_save_data is not a list, no case records read");
  }

  Log("### Level Save Data List Count = " + std::to_string(_s.levelSaveDataList.size()));
  Log("### Remote Data Length = " + std::to_string(_cases.size()));
  // One missing record rebuilds them all: 8 records against 10 cases gives 10 new ones with
  // default hints and no cleared sections. The class points just read are replaced by 50 and the
  // selection returns to the first case.
  if (_s.levelSaveDataList.size() < _cases.size()) {
    Log("セーブデータを再作成");
    _s.LastCompletedLevel = LoadLastStage();
    _s.LastCompletedSection = LoadLastSection();
    CreateLevelSaveData();
    _s.ClassPoint = 50;
    _s.SelectStageName = "0";
    _s.SelectStageNumber = 0;
    _s.CurrentSection = 0;
  }
  return true;
}

void GameProgress::CreateLevelSaveData() {
  // The continue point is a case index and stage ids are one higher. With LastCompletedLevel 2, n
  // is 3: stages 1 and 2 become Clear, 3 Open, 4 and later Lock, stored under indices 0, 1, 2 and
  // so on.
  const int32_t n = _s.LastCompletedLevel + 1;
  for (const StageData& stage : _cases) {
    auto record = std::make_shared<LevelSaveData>();
    record->stageId = stage.StageId;
    record->status = stage.StageId < n ? LevelSaveData::Clear : stage.StageId == n ? LevelSaveData::Open : LevelSaveData::Lock;
    Store(stage.StageId - 1, record);
    _s.levelSaveDataList.push_back(record);
  }
  Log("CreateLevelSaveData");
}

// Replaces a record in place, so its key keeps its position in the map and thereby in the save
// file.
void GameProgress::Store(int32_t level, std::shared_ptr<LevelSaveData> record) {
  for (auto& [key, value] : _s.levelSaveDatas)
    if (key == level) {
      value = std::move(record);
      return;
    }
  _s.levelSaveDatas.emplace_back(level, std::move(record));
}

std::shared_ptr<LevelSaveData> GameProgress::FindLevelSaveData(int32_t level) const {
  for (auto& [key, value] : _s.levelSaveDatas)
    if (key == level) return value;
  return nullptr;
}

// The reference stays valid when the map grows, since the record is held by a shared pointer; it
// ends when Store replaces the record and nothing else holds it. A record made here goes into the
// map only, not into the list.
LevelSaveData& GameProgress::GetLevelSaveData(int32_t level) {
  if (auto found = FindLevelSaveData(level)) return *found;
  auto record = std::make_shared<LevelSaveData>();
  Store(level, record);
  return *record;
}

void GameProgress::SetStatus(int32_t level, int32_t status) {
  GetLevelSaveData(level).status = status;
  // Map and list can hold different objects for the same case, for instance after a rebuild, so
  // the status is written to both. The list is addressed by position, and a level beyond its end
  // changes the map alone.
  if (level >= 0 && size_t(level) < _s.levelSaveDataList.size()) _s.levelSaveDataList[size_t(level)]->status = status;
}

// With 10 cases and the continue point at 3, completing case 3 moves the point to 4, sets its
// section to 0 and returns true. Completing case 1 again leaves the point at 3 and returns false.
// Completing case 9 puts the point at 0 wherever it stood.
bool GameProgress::LevelCompleted(int32_t levelNumber) {
  const int32_t cases = int32_t(_cases.size());
  const bool last = levelNumber + 1 == cases;
  if (last) _s.LastCompletedLevel = 0;
  const int32_t reference = last ? 0 : _s.LastCompletedLevel;
  bool result = false;
  if (levelNumber == reference) {
    if (last) {
      _s.LastCompletedLevel = 0;
    } else {
      _s.LastCompletedLevel += 1;
      _s.LastCompletedSection = 0;
    }
    result = true;
  }
  if (GetLevelSaveData(levelNumber).status != LevelSaveData::Clear) SetStatus(levelNumber, LevelSaveData::Clear);
  // The selection moves on after a replay too, whether or not the continue point moved.
  _s.SelectStageNumber = levelNumber + 1;
  _s.SelectStageName = std::to_string(_s.SelectStageNumber);
  const int32_t next = levelNumber + 1;
  // Only a locked case is opened, so replaying an earlier case does not turn a cleared successor
  // back to Open.
  if (next < cases && GetLevelSaveData(next).status == LevelSaveData::Lock) {
    SetStatus(next, LevelSaveData::Open);
    Log(std::to_string(next));
  }
  return result;
}

void GameProgress::AddClearCount(int32_t stage, int32_t section) {
  LevelSaveData& record = GetLevelSaveData(stage);
  // Sections count from 0, so clearing section 2 gives 3. The cap avoids overflow in the addition
  // and keeps the value within what ReadCounter accepts at the next load.
  int32_t cleared = section < kMaxCounter ? section + 1 : kMaxCounter;
  // Replaying an early section never lowers the count.
  if (cleared >= record.clearLevel) record.clearLevel = cleared;
}

int32_t GameProgress::GetAllStageCount() const {
  int32_t count = 0;
  for (const StageData& stage : _cases) count += int32_t(stage.Section.size());
  Log("Section ==" + std::to_string(count));
  return count;
}

int32_t GameProgress::GetAllClearCount() const {
  // Saturates: records made in this run are not bounded like the ones read.
  int64_t sum = 0;
  // Looks up the keys 0 to size - 1, so a record under a negative or higher key adds nothing to
  // the sum.
  for (int32_t key = 0; key < int32_t(_s.levelSaveDatas.size()); ++key)
    if (auto record = FindLevelSaveData(key)) sum = std::min<int64_t>(sum + record->clearLevel, INT32_MAX);
  return int32_t(sum);
}

int32_t GameProgress::GetAllStageClearCount() const {
  int32_t count = 0;
  // Both bounds are needed: the list may be shorter than the case list, and entries beyond the
  // last case are not counted.
  for (size_t i = 0; i < _cases.size() && i < _s.levelSaveDataList.size(); ++i)
    if (_s.levelSaveDataList[i]->status == LevelSaveData::Clear) ++count;
  Log("clearStage==" + std::to_string(count));
  return count;
}

int32_t GameProgress::SectionCount(int32_t stage) const {
  return stage >= 0 && size_t(stage) < _cases.size() ? int32_t(_cases[size_t(stage)].Section.size()) : 0;
}

int32_t GameProgress::GetFirstClearCount(int32_t stage) const {
  int32_t count = 0;
  for (int32_t s = 0; s < SectionCount(stage); ++s) {
    // Uses find because operator[] would insert a false entry, which GetFinishedSection would then
    // count.
    auto it = _s.firstCheck.find(std::to_string(stage) + "_" + std::to_string(s));
    if (it != _s.firstCheck.end() && it->second) ++count;
  }
  return count;
}

// Counts the sections that have an entry, whatever its value: with "2_0" true and "2_1" false,
// case 2 gives 2 here and 1 in GetFirstClearCount.
int32_t GameProgress::GetFinishedSection(int32_t stage) const {
  int32_t count = 0;
  for (int32_t s = 0; s < SectionCount(stage); ++s)
    if (_s.firstCheck.count(std::to_string(stage) + "_" + std::to_string(s))) ++count;
  return count;
}

void GameProgress::FirstPlay() {
  // The flag lets the rest run once, so a later start does not overwrite the sound setting the
  // player chose.
  if (_prefs.GetInt(ProgressKeys::FirstOpenFlag) != 0) return;
  _s.IsFirstOpen = true;
  _prefs.SetInt(ProgressKeys::FirstOpenFlag, 1);
  _prefs.SetInt(ProgressKeys::SoundSetting, 1);
}

bool GameProgress::LoadSoundSetting() {
  _s.IsBGM = _prefs.GetInt(ProgressKeys::SoundSetting) != 0;
  return _s.IsBGM;
}

void GameProgress::SetSoundSetting() {
  _prefs.SetInt(ProgressKeys::SoundSetting, _s.IsBGM ? 1 : 0);
  _prefs.Flush();
}

int32_t GameProgress::LoadLastStage() { return _prefs.GetInt(ProgressKeys::LastPlayedStage); }

void GameProgress::SaveLastStage() {
  _prefs.SetInt(ProgressKeys::LastPlayedStage, _s.LastCompletedLevel);
  _prefs.Flush();
}

// Stores the values Load falls back on when it rebuilds the records, so call it after the continue
// point has moved.
void GameProgress::SaveContinuePoint() {
  _prefs.SetInt(ProgressKeys::LastPlayedStage, _s.LastCompletedLevel);
  _prefs.SetInt(ProgressKeys::LastPlayedSection, _s.LastCompletedSection);
  _prefs.Flush();
}

int32_t GameProgress::LoadLastSection() { return _prefs.GetInt(ProgressKeys::LastPlayedSection); }

void GameProgress::SaveLastSection() {
  _prefs.SetInt(ProgressKeys::LastPlayedSection, _s.LastCompletedSection);
  _prefs.Flush();
}

bool GameProgress::GetPlayStageIdAndSectionId(int32_t stageId, int32_t sectionId) const {
  std::string key = ProgressKeys::Play(stageId, sectionId);
  int32_t value = _prefs.GetInt(key);
  Log("GetPlayId " + key + " = " + std::to_string(value));
  // Only exactly 1 counts as played, whereas the flags below accept any value but 0.
  return value == 1;
}

bool GameProgress::GetItemToolBadClearData(int32_t stageId, int32_t sectionId) const {
  return _prefs.GetInt(ProgressKeys::BadClear(stageId, sectionId)) != 0;
}

void GameProgress::SetItemToolBadClearData(int32_t stageId, int32_t sectionId) {
  _prefs.SetInt(ProgressKeys::BadClear(stageId, sectionId), 1);
  _prefs.Flush();
}

bool GameProgress::GetItemToolCompleteData(int32_t stageId) const {
  return _prefs.GetInt(ProgressKeys::BadComplete(stageId)) != 0;
}

void GameProgress::SetItemToolCompleteData(int32_t stageId) {
  _prefs.SetInt(ProgressKeys::BadComplete(stageId), 1);
  _prefs.Flush();
}
