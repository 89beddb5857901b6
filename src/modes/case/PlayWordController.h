// One tile of the word panel: an offered character ("SelectWord/Word_3") or an
// answer slot ("AnswerWord/Word_1"). Tapping an offered tile puts its character
// into the first empty slot; tapping a filled slot gives the character back to
// its tile. The scene binds the taps: a tile sends itself "SelectEvent", a slot
// "AnswerEvent" (SceneClick with that message).
#pragma once
#include <cstdint>
#include <string>

#include "engine/scene/Component.h"

namespace eng {
class Text;
}
class PlayLayer;

class PlayWordController : public eng::Component {
 public:
  static constexpr const char* kSelectSprite = "illust/moji/select_word";
  static constexpr const char* kUsedSprite = "illust/moji/answer_word";

  void Awake() override;
  // An offered tile becomes usable again.
  void SelectInit();
  // The usable look, leaving _isOff as it is.
  void InitSelect();
  void SetSelectId(int32_t id) { _selectId = id; }
  void SetWord(const std::string& word);
  const std::string& GetWord() const { return _word; }
  int32_t GetId() const { return _id; }
  int32_t GetSelectId() const { return _selectId; }
  bool IsOff() const { return _isOff; }
  void AnswerInit() { _selectId = 0; }
  void SelectEvent();
  void AnswerEvent();

  // "Word_12" -> 12; 0 for any other name.
  static int32_t IdFromName(const std::string& name);

 private:
  PlayLayer* Layer() const;

  int32_t _id = 0;
  bool _isOff = false;
  std::string _word;
  eng::Text* _text = nullptr;
  int32_t _selectId = 0;
};
