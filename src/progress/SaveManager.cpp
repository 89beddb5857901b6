/*
 * Gathers the records of the registered saveables into one JSON object, writes it to a save file
 * and a backup, and hands stored records back through LoadSave. The file is read once, when first
 * needed, and kept in _file, which also supplies records that a saveable cannot give at the
 * moment. Saving runs on pause, on destruction and on a direct call.
 */
#include "progress/SaveManager.h"

#include <nlohmann/json.hpp>

#include "engine/app/App.h"
#include "engine/core/JsonLimits.h"
#include "engine/core/Log.h"
#include "engine/storage/DataFolder.h"
#include "engine/platform/Files.h"

using nlohmann::ordered_json;

struct SaveManager::Entry {
  ISaveable* saveable = nullptr;  // null once unregistered
  std::string id;
  ordered_json frozen;            // the last record of an unregistered saveable
};

namespace {

// The root object of a save file, or null with the reason.
std::unique_ptr<ordered_json> ReadRoot(const std::string& path, std::string& reason) {
  auto text = eng::ReadFile(path);
  if (!text) {
    reason = "missing";
    return nullptr;
  }
  std::string why;
  ordered_json root = eng::ParseOutsideOrderedJson(*text, &why);
  if (root.is_discarded()) {
    reason = why + ", " + std::to_string(text->size()) + " bytes";
    return nullptr;
  }
  if (!root.is_object()) {
    reason = "not a JSON object";
    return nullptr;
  }
  return std::make_unique<ordered_json>(std::move(root));
}

}  // namespace

SaveManager::SaveManager() = default;
SaveManager::~SaveManager() = default;

void SaveManager::Awake() { RegisterInstance(); }

void SaveManager::Start() {
  eng::Log("Save file path: " + FilePath());
  eng::Log("Save Backup file path: " + BackupFilePath());
}

void SaveManager::OnApplicationPause(bool paused) {
  if (paused) Save();
}

void SaveManager::OnDestroy() {
  Save();
  ReleaseInstance();
}

void SaveManager::Register(ISaveable* saveable) {
  if (!saveable) return;
  for (auto& e : _entries)
    if (e.saveable == saveable) return;
  _entries.push_back(Entry{saveable, saveable->SaveId(), nullptr});
}

void SaveManager::Unregister(ISaveable* saveable) {
  for (auto& e : _entries)
    if (e.saveable == saveable && saveable) {
      // Takes the final record now, so the saveable must still be alive and able to save; later
      // saves write this copy.
      e.frozen = saveable->Save();
      e.saveable = nullptr;
    }
}

// The pointer leads into the cached file and becomes invalid when SetFilePaths drops it.
const ordered_json* SaveManager::LoadSave(const ISaveable& saveable) {
  LoadFile();
  if (!_file) return nullptr;
  auto it = _file->find(saveable.SaveId());
  return it == _file->end() ? nullptr : &*it;
}

void SaveManager::LoadFile() {
  if (_fileRead) return;
  // Set before reading, so a failed read is not tried again at every save.
  _fileRead = true;
  std::string reason;
  _file = ReadRoot(FilePath(), reason);
  // A missing file means no save and does not bring in the backup; only an unreadable one does.
  if (_file || reason == "missing") return;
  eng::LogWarning("Save file unreadable (" + reason + "): " + FilePath());
  std::string backupReason;
  _file = ReadRoot(BackupFilePath(), backupReason);
  if (_file)
    eng::LogWarning("Save file restored from the backup: " + BackupFilePath());
  else
    eng::LogWarning("Save backup unusable too (" + backupReason + "): the save counts as absent");
}

std::string SaveManager::Compose() {
  // The old file has to be read before it is overwritten, or the records kept from it below would
  // be lost.
  LoadFile();
  ordered_json root = ordered_json::object();
  for (auto& e : _entries) {
    ordered_json record = e.saveable ? e.saveable->Save() : e.frozen;
    // A null record means the saveable has nothing to give; what the file held under its id is
    // carried over, not erased.
    if (record.is_null()) {
      auto kept = _file ? _file->find(e.id) : ordered_json::iterator();
      if (!_file || kept == _file->end()) continue;  // nothing to keep either
      record = *kept;
    }
    // Entries run in registration order, so a saveable registered again under the same id
    // overwrites its older frozen record.
    root[e.id] = std::move(record);
  }
  return root.dump(-1, ' ', false, ordered_json::error_handler_t::replace);
}

bool SaveManager::Save() {
  const std::string& path = FilePath();
  if (path.empty()) {
    eng::LogError("Save: no data folder, nothing written");
    return false;
  }
  std::string text = Compose();
  eng::Log("Save: " + path);
  if (!eng::WriteFileAtomic(path, text)) return false;
  // The backup only ever follows a save.json that was written.
  eng::WriteFileAtomic(BackupFilePath(), text);
  return true;
}

const std::string& SaveManager::FilePath() {
  if (_filePath.empty()) _filePath = app().dataFolder().Path(kFileName);
  return _filePath;
}

const std::string& SaveManager::BackupFilePath() {
  if (_backupPath.empty()) _backupPath = app().dataFolder().Path(kBackupFileName);
  return _backupPath;
}

void SaveManager::SetFilePaths(std::string file, std::string backup) {
  _filePath = std::move(file);
  _backupPath = std::move(backup);
  // Drops the cached content so that the next access reads from the new paths.
  _file.reset();
  _fileRead = false;
}
