// engine/ui: the layout check of the authors' builds and the play-through
// scripts. Every shown text below a root is measured at its box: one that needs
// more room than its box has (it is cut, or spills out of it) or whose drawn text
// leaves the panel it is drawn on (the last picture or coloured rect drawn before
// it under the middle of its lines) gets one log line, starting with kLogPrefix
// and naming the object's path. Texts in a scroll view's content scroll: they
// may be longer than their view and leave it. Nothing here knows the game: it
// says when it is on and checks what it is given.
#pragma once
#include <string>
#include <vector>

namespace eng {

class GameObject;

namespace LayoutCheck {

inline constexpr const char* kLogPrefix = "Layout: ";

void SetEnabled(bool on);
bool enabled();

// The faults below `root` (shown objects only), one text each; logged when `log`.
std::vector<std::string> CheckTexts(GameObject& root, bool log = true);

}  // namespace LayoutCheck
}  // namespace eng
