// engine/platform: the data folder outlives the program. On the desktop a completed
// crash-safe write is already on disk. In a browser page the data folder is a file
// system in memory mirrored to IndexedDB: it is loaded from there before the game
// starts, and every completed write is copied back (one copy at a time; writes that
// land during a copy are taken by one more copy right after it), so a reload or a
// closed tab loses no completed save.
#pragma once
#include <functional>
#include <string>

namespace eng {

// Makes `folder` persistent and fills it from what was kept; `ready` runs once it
// holds the kept files (at once on the desktop, later in a page).
void OpenPersistentStorage(const std::string& folder, std::function<void()> ready);

// After a completed write below the persistent folder: keep it (nothing to do on the
// desktop).
void KeepCompletedWrites();

}  // namespace eng
