// One question of a case, as the content document gives it. Texts left empty by
// the document are empty strings; picture fields hold names that the reader has
// checked (see PicturePath.h), so they can be turned into resource paths.
#pragma once
#include <cstdint>
#include <string>

struct Section {
  int32_t TurnID = 0;               // not in the document: running number over all cases, from 1
  std::string Illust;               // "illust" (picture)
  int32_t SectionID = 0;            // "sectionId"
  std::string SectionName;          // "sectionName"
  std::string Question;             // "question"
  std::string QuestionImage;        // "question_image" (picture)
  std::string Hint;                 // "hint": a text, or the name of a hint picture
  std::string Answer;               // "answer"
  std::string AnswerImage;          // "answer_image" (picture)
  std::string AnswerUrl;            // "answer_url"
  std::string BadAnswer;            // "bad"
  std::string BadAnswerImage;       // "bad_image" (picture)
  std::string BadAnswerUrl;         // "bad_answer_url"
  int32_t AnswerX = 0;              // "answer_x": centre, picture pixels from the left
  int32_t AnswerY = 0;              // "answer_y": centre, picture pixels from the top
  int32_t AnswerW = 0;              // "answer_w": full width
  int32_t AnswerH = 0;              // "answer_h": full height
  std::string ResultText;           // "result_text"
  std::string ResultImage;          // "result_image" (picture)
  int32_t CorrectId = 0;            // "correct_id": 1 to 4
  std::string Correct;              // "correct": the answer word; empty: not a word question
  int32_t CorrectNumber = 0;        // "correct_img_num"
  std::string W1, W2, W3, W4, W5, W6, W7, W8, W9, W10;  // "w1".."w10": offered characters
  std::string W11, W12, W13, W14;   // "w11".."w14": character fill only
  int32_t ItemZoom = 0;             // "item_zoom"
  std::string ItemImage1st;         // "item_img1" (picture)
  std::string ItemImage2nd;         // "item_img2" (picture)
  std::string ItemImage3rd;         // "item_img3" (picture)
  std::string ItemImage4th;         // "item_img4" (picture)
  std::string ItemImage5th;         // "item_img5" (picture)
  std::string Evidence;             // "evidence"
  int32_t Section5_data = 0;        // "section5_data"

  // W1..W14 by number (1-based); an empty text outside 1..14.
  const std::string& W(int n) const;
  // ItemImage1st..ItemImage5th by number (1-based); an empty text outside 1..5.
  const std::string& ItemImage(int n) const;
};
