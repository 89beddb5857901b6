// The one sound switch of the title and the settings dialog: music and effects
// go on or off together, and GameManager.IsBGM follows.
#pragma once

// Applies `on` to the sound service and GameManager.IsBGM; on starts the music,
// off stops every instance of it.
void ApplySoundSwitch(bool on);
// Inverts GameManager.IsBGM, applies it, stores "SOUND_SETTING" at once; returns the new state.
bool ToggleSoundSwitch();
