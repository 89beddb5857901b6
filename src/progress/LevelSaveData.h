// One case's saved record.
#pragma once
#include <cstdint>
#include <string>

// Status numbers are saved as they stand, so renumbering them would change what existing saves
// mean.
struct LevelSaveData {
  enum Status : int32_t { Open = 0, Lock = 1, Clear = 2, None = 3 };
  int32_t stageId = 0;
  int32_t status = None;
  int32_t clearLevel = 0;
  std::string hints = "0,0,0,0,0,0,0,0,0,0";
};
