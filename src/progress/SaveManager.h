// The save service: one JSON file under the data folder with a member per
// registered saveable, in registration order ({"sound_manager":{...},"game_manager":{...}}),
// written compact to save.json and then to save_backup.json, each crash-safe.
// It saves when the application is paused and when it is destroyed.
//
// The file is read once, on the first LoadSave (or Save) of the run. A save.json
// that cannot be read as a JSON object (truncated, damaged) is replaced by the
// backup when the backup reads, else the save counts as absent; a log line says
// which. A saveable whose Save() returns null (nothing loaded yet) keeps the member
// the file had, so saving before the progress has loaded never wipes it.
#pragma once
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "progress/ISaveable.h"

class SaveManager : public Singleton<SaveManager> {
 public:
  static constexpr const char* kFileName = "save.json";
  static constexpr const char* kBackupFileName = "save_backup.json";

  SaveManager();
  ~SaveManager() override;

  void Awake() override;
  void Start() override;
  void OnApplicationPause(bool paused) override;
  void OnDestroy() override;

  // Appends to the saveables (a second registration of the same one is ignored).
  void Register(ISaveable* saveable);
  // The saveable goes away: its last record is kept and written from now on.
  void Unregister(ISaveable* saveable);
  // The member of the save file named saveable.SaveId(), or nullptr.
  const nlohmann::ordered_json* LoadSave(const ISaveable& saveable);
  const nlohmann::ordered_json* LoadSave(const ISaveable* saveable) { return saveable ? LoadSave(*saveable) : nullptr; }
  // Writes save.json, then save_backup.json. True when save.json now holds the
  // progress.
  bool Save();
  // The text Save writes.
  std::string Compose();

  // <data folder>/save.json and <data folder>/save_backup.json, unless set.
  const std::string& FilePath();
  const std::string& BackupFilePath();
  // Other files (tests, tools); forgets what was read.
  void SetFilePaths(std::string file, std::string backup);

 private:
  struct Entry;
  void LoadFile();

  std::vector<Entry> _entries;
  std::unique_ptr<nlohmann::ordered_json> _file;  // the read root object, or null
  bool _fileRead = false;
  std::string _filePath;
  std::string _backupPath;
};
