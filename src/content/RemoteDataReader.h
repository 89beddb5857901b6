// Reads the content document strictly onto RemoteData.
//
//  - a key a record does not declare is ignored; a declared key that is missing or
//    null leaves its field empty (0, "", no entries);
//  - a value that does not fit its field (a text where a number goes, a float for
//    an int field, an int32 out of range, a number where a text goes, ...) makes
//    the whole document unreadable; the error names the key path, e.g.
//    "data[2].section[0].answer_x: 3000000000 does not fit int32";
//  - "status" and "status_android" must both be there (and be objects);
//  - "data_android", when present (even as an empty array), is the case list played;
//  - every picture field is checked (PicturePath.h): a refused name is logged and
//    left empty, the document is otherwise accepted;
//  - sections get their TurnID, a running number from 1 over all cases in order.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/RemoteData.h"

class RemoteDataReader {
 public:
  struct Result {
    std::optional<RemoteData> data;   // nullopt: the document was refused
    std::string error;                // why, with the key path
    std::vector<std::string> warnings;  // refused picture names (already logged)
  };
  // Never throws. Warnings are logged as they are found; the error is not (the
  // caller says what a refused document means).
  static Result Read(std::string_view text);
};
