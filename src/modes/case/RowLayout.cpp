/*
 * Shifts the row left by half its span around x = 0.
 */
#include "modes/case/RowLayout.h"

float RowLayout::CenteredX(int count, int index, float spacing) {
  return -spacing / 2 * float(count - 1) + spacing * float(index);
}
