// engine/platform: whether the machine has a graphics device OpenGL could draw with.
// Without one (a VM, a container, a server) Mesa's OpenGL draws on the CPU, and the
// window is better off with SDL's own software renderer.
#pragma once

namespace eng {

// False only where the system shows no graphics device at all (on Linux: no DRM
// device and no NVIDIA device); true wherever that cannot be told.
bool MayHaveGraphicsDevice();

}  // namespace eng
