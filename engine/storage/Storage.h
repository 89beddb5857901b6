// engine/storage: where the game keeps what must survive a restart.
//   DataFolder       the persistent data folder and safe names inside it
//   Files            crash-safe whole-file writes (temp, fsync, rename, fsync folder)
//   PreferenceStore  ints and texts by key, written as one JSON file on Flush
// Nothing here knows the game: it never names a key, a file of the game or a build.
#pragma once
#include "engine/storage/DataFolder.h"
#include "engine/storage/Files.h"
#include "engine/storage/PreferenceStore.h"
