// engine/storage: the persistent data folder of one build. It is the --data-dir
// folder when given, else <the system's data folder for jikenbo>/<build>: on Linux
// $XDG_DATA_HOME/jikenbo/<build>, else $HOME/.local/share/jikenbo/<build>. It is
// created the first time a path is asked for.
#pragma once
#include <string>
#include <string_view>

namespace eng {

class DataFolder {
 public:
  // overrideDir: the --data-dir option (empty when not given).
  explicit DataFolder(std::string_view build, std::string_view overrideDir = {});

  // The folder the constructor would pick, from the environment (the system may make
  // the jikenbo folder above it on the way).
  static std::string Resolve(std::string_view build, std::string_view overrideDir);
  // A name that may be joined below the folder: relative, no "..", no backslash,
  // no empty name. Forward slashes make subfolders.
  static bool IsSafeName(std::string_view name);

  const std::string& Root() const { return _root; }
  // Creates the folder (and its parents) when missing, the first time removing the
  // temp files that writes cut short by a kill left there. False, with a log line,
  // when it cannot be made.
  bool Ensure();
  // Root()/name, with the folder (and any subfolder in the name) created. An unsafe
  // name or a folder that cannot be made gives "" and a log line.
  std::string Path(std::string_view name);

 private:
  std::string _root;
  bool _ensured = false;
};

}  // namespace eng
