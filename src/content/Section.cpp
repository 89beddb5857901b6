/*
 * Maps a 1-based number to a field through a local table of addresses; W(14) gives words[13],
 * while 0 or 15 gives the shared kEmpty.
 */
#include "content/Section.h"

namespace {
const std::string kEmpty;
}

const std::string& Section::W(int n) const {
  const std::string* words[] = {&W1, &W2, &W3, &W4, &W5, &W6, &W7, &W8, &W9, &W10, &W11, &W12, &W13, &W14};
  return n >= 1 && n <= 14 ? *words[n - 1] : kEmpty;
}

const std::string& Section::ItemImage(int n) const {
  const std::string* items[] = {&ItemImage1st, &ItemImage2nd, &ItemImage3rd, &ItemImage4th, &ItemImage5th};
  return n >= 1 && n <= 5 ? *items[n - 1] : kEmpty;
}
