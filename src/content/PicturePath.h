// Picture names from the content document become resource paths here:
// "illust/" + kind + "/" + the name with every ".png" removed, so "case01.png" and
// "case01" load the same picture.
//
// A name comes from outside the game, so it is checked before it becomes a path:
// no "..", no leading "/" (absolute), no backslash, no control character. The
// document reader applies the same check to every picture field and turns a
// refused name into an empty text with a warning (the document is still accepted
// and the screen shows no picture there). Hint texts may be prose, so they are
// only checked here, when a hint dialog asks for a picture path.
#pragma once
#include <string>
#include <string_view>

// The kind folders below "illust/".
namespace PictureKind {
inline constexpr std::string_view Stage = "stage";
inline constexpr std::string_view Answer = "answer";
inline constexpr std::string_view Hint = "hint";
inline constexpr std::string_view QuestionImage = "question_image";
inline constexpr std::string_view Item = "item";
inline constexpr std::string_view Result = "result";
inline constexpr std::string_view Suspect = "suspect";
inline constexpr std::string_view Moji = "moji";
}  // namespace PictureKind

// Whether a picture name may be joined below a resource folder. Empty is not safe.
bool IsSafePictureName(std::string_view name);
// Why a name is refused ("" when it is safe), for log lines.
std::string PictureNameProblem(std::string_view name);
// The name with every ".png" removed (one pass, as a text replace).
std::string StripPng(std::string_view name);
// "illust/<kind>/<name without .png>". Empty for an empty name; empty with a
// warning for a refused one. `kind` may end in "/" or not.
std::string PicturePath(std::string_view kind, std::string_view name);
