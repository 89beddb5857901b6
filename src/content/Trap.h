// A trap record of the content document. The game accepts these and reads nothing
// from them.
#pragma once

struct Trap {
  double Avarage = 0;  // "avarage"
  double Appear = 0;   // "appear"
};
