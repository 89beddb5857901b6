// engine/platform: the folders the operating system gives a program: where its own
// file is, where a user's data for it is kept, and the environment it started with.
#pragma once
#include <string>
#include <string_view>

namespace eng {

// The folder of the running program (no trailing slash); "" when the system cannot say.
std::string ProgramFolder();

// The per-user folder for an application's data, without a trailing slash:
// $XDG_DATA_HOME/<app> or ~/.local/share/<app> on Linux (a relative XDG_DATA_HOME is
// ignored, as XDG asks), the platform's own place elsewhere. The folder is made when
// the system can; "" when no folder can be named.
std::string UserDataFolder(std::string_view app);

// The value of an environment variable; "" when it is not set.
std::string EnvironmentValue(const char* name);

}  // namespace eng
