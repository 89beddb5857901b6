// The content document: the case list and the remote switches. RemoteDataReader
// builds it from the downloaded text; RemoteDataManager holds it for the run.
#pragma once
#include <optional>
#include <vector>

#include "content/StageData.h"
#include "content/Status.h"
#include "content/Trap.h"

struct RemoteData {
  std::vector<StageData> Data;                   // "data"
  // "data_android": when present, also when empty, the game plays it instead of "data".
  std::optional<std::vector<StageData>> Data_a;
  struct Status Status;                          // "status": read for review pacing and hint review
  struct Status StatusAndroid;                   // "status_android": every other switch
  std::vector<struct Trap> Trap;                 // "trap": accepted, not read
  std::vector<struct Trap> TrapAndroid;          // "trap_android": accepted, not read

  // The case list the game plays: "data_android" when present, else "data".
  std::vector<StageData>& Cases() { return Data_a ? *Data_a : Data; }
  const std::vector<StageData>& Cases() const { return Data_a ? *Data_a : Data; }
};
