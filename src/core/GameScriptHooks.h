// What the script runner and --dump-state need to know about the game: the
// current layer, the dialogs shown, where a picture pixel is on the canvas.
#pragma once
#include <string>

#include "engine/testing/ScriptRunner.h"

eng::ScriptHooks MakeGameScriptHooks();
// The state written by --dump-state, as JSON text.
std::string DumpGameState();
