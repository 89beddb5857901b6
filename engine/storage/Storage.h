// engine/storage: where the game keeps what must survive a restart.
//   DataFolder       the persistent data folder and safe names inside it
//   PreferenceStore  ints and texts by key, written as one JSON file on Flush
// Its files are written crash-safe by engine/platform/Files.h.
// Nothing here knows the game: it never names a key, a file of the game or a build.
#pragma once
#include "engine/storage/DataFolder.h"
#include "engine/platform/Files.h"
#include "engine/storage/PreferenceStore.h"
