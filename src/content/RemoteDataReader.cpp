/*
 * Reads the content document's text into a RemoteData. Read parses the JSON, then Reader walks it
 * from the top, with small helpers that check type and range before they write a field. A value
 * that does not fit throws Misfit and gives up the whole document, while a missing or null field
 * keeps its default and a bad picture name costs only a warning. During the walk _path tracks the
 * current place for the messages. Once the walk succeeds, NumberSections gives the sections their
 * running numbers.
 */
#include "content/RemoteDataReader.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>

#include "content/PicturePath.h"
#include "engine/core/JsonLimits.h"
#include "engine/core/Log.h"

using nlohmann::json;

namespace {

// Thrown inside the reader only; Read turns it into the result's error.
struct Misfit {
  std::string message;
};

std::string Shown(const json& v) { return eng::JsonHead(v, 60); }

class Reader {
 public:
  // Warnings go straight into the caller's list, so those gathered before a Misfit are not lost
  // with the reader.
  explicit Reader(std::vector<std::string>& warnings) : _warnings(warnings) {}

  RemoteData Root(const json& doc) {
    if (!doc.is_object()) throw Misfit{"document: " + Shown(doc) + " is not an object"};
    RemoteData d;
    Cases(doc, "data", d.Data);
    // Null counts as missing here, so "data_android": null leaves Data_a unset and the game plays
    // "data"; an empty array sets it to an empty list, which is played instead.
    if (Member(doc, "data_android")) {
      d.Data_a.emplace();
      Cases(doc, "data_android", *d.Data_a);
    }
    RequiredStatus(doc, "status", d.Status);
    RequiredStatus(doc, "status_android", d.StatusAndroid);
    Traps(doc, "trap", d.Trap);
    Traps(doc, "trap_android", d.TrapAndroid);
    return d;
  }

 private:
  // The value under key, or nullptr when it is missing or null.
  static const json* Member(const json& obj, const char* key) {
    auto it = obj.find(key);
    return it == obj.end() || it->is_null() ? nullptr : &*it;
  }

  // Puts a dot before a name but not before an index: "data", "[2]" and "stageId" become
  // "data[2].stageId". `key` must not be empty once there is a path, because its first character
  // is read.
  std::string PathTo(std::string_view key) const {
    std::string p = _path;
    if (!p.empty() && key.front() != '[') p += '.';
    p.append(key);
    return p;
  }
  [[noreturn]] void Refuse(std::string_view key, const json& v, std::string_view type) const {
    throw Misfit{PathTo(key) + ": " + Shown(v) + " does not fit " + std::string(type)};
  }

  // Runs `body` with the path extended by `segment`.
  template <class F>
  void Inside(const std::string& segment, F&& body) {
    // The path is not restored when `body` throws. That is harmless because a Misfit ends the
    // whole read and its message was composed with the full path before the throw.
    std::string saved = _path;
    _path = PathTo(segment);
    body();
    _path = std::move(saved);
  }

  // The unsigned test comes first because the library also calls unsigned values integers, and one
  // above the int64 range would turn negative if read as signed. For an int32, 3000000000 is
  // compared with 2147483647 as uint64 and refused, while -5 takes the second branch. A number
  // written as 1.0 is a float and is refused.
  template <class T>
  void Integer(const json& obj, const char* key, T& out, std::string_view type) {
    const json* v = Member(obj, key);
    if (!v) return;
    if (v->is_number_unsigned()) {
      uint64_t u = v->get<uint64_t>();
      if (u > uint64_t(std::numeric_limits<T>::max())) Refuse(key, *v, type);
      out = T(u);
    } else if (v->is_number_integer()) {
      int64_t i = v->get<int64_t>();
      if (i < int64_t(std::numeric_limits<T>::min()) || i > int64_t(std::numeric_limits<T>::max()))
        Refuse(key, *v, type);
      out = T(i);
    } else {
      Refuse(key, *v, type);
    }
  }
  void Int32(const json& obj, const char* key, int32_t& out) { Integer(obj, key, out, "int32"); }
  void Int64(const json& obj, const char* key, int64_t& out) { Integer(obj, key, out, "int64"); }

  void Float(const json& obj, const char* key, float& out) {
    const json* v = Member(obj, key);
    if (!v) return;
    if (!v->is_number()) Refuse(key, *v, "float");
    double d = v->get<double>();
    // Tested as a double before narrowing: 1e39 is a valid double but beyond the largest float,
    // about 3.4e38, so it is refused.
    if (!std::isfinite(d) || std::fabs(d) > double(std::numeric_limits<float>::max())) Refuse(key, *v, "float");
    out = float(d);
  }
  void Double(const json& obj, const char* key, double& out) {
    const json* v = Member(obj, key);
    if (!v) return;
    if (!v->is_number()) Refuse(key, *v, "double");
    out = v->get<double>();
  }

  void Text(const json& obj, const char* key, std::string& out) {
    const json* v = Member(obj, key);
    if (!v) return;
    if (!v->is_string()) Refuse(key, *v, "text");
    out = v->get<std::string>();
  }
  // A picture name: a refused one is left empty with a warning.
  void Picture(const json& obj, const char* key, std::string& out) {
    // A value that is not a text still refuses the document; only a bad name in a proper text is
    // forgiven below.
    Text(obj, key, out);
    if (out.empty()) return;
    std::string problem = PictureNameProblem(out);
    // PicturePath makes the same two tests, so a name kept here is not refused there later.
    if (problem.empty()) problem = PictureNameProblem(StripPng(out));
    if (problem.empty()) return;
    std::string line = PathTo(key) + ": picture name \"" + out + "\" refused (" + problem + "), left empty";
    eng::LogWarning(line);
    _warnings.push_back(std::move(line));
    out.clear();
  }
  // Keeps "no picture given" apart from "bad name": a missing or null key leaves `out` unset, a
  // refused name leaves it set but empty.
  void OptionalPicture(const json& obj, const char* key, std::optional<std::string>& out) {
    if (!Member(obj, key)) return;
    out.emplace();
    Picture(obj, key, *out);
  }

  // An array of records under key; each element read by `one`.
  template <class T, class F>
  void Records(const json& obj, const char* key, std::vector<T>& out, F&& one) {
    const json* v = Member(obj, key);
    if (!v) return;
    if (!v->is_array()) Refuse(key, *v, "array");
    // The path grows by the key for the whole loop and by the index for each element, so a misfit
    // in the third case is reported below "data[2]".
    Inside(key, [&] {
      for (size_t i = 0; i < v->size(); ++i) {
        const json& e = (*v)[i];
        std::string index = "[" + std::to_string(i) + "]";
        T record;
        // A null element still adds a default record, so positions in the list match those in the
        // document.
        if (!e.is_null()) {
          if (!e.is_object()) Refuse(index, e, "object");
          Inside(index, [&] { one(e, record); });
        }
        out.push_back(std::move(record));
      }
    });
  }

  void Cases(const json& doc, const char* key, std::vector<StageData>& out) {
    Records(doc, key, out, [this](const json& j, StageData& s) { Stage(j, s); });
  }

  void Stage(const json& j, StageData& s) {
    Int32(j, "stageId", s.StageId);
    Text(j, "stageName", s.StageName);
    Records(j, "section", s.Section, [this](const json& e, Section& sec) { OneSection(e, sec); });
    // Optional, unlike "illust2", where a missing key and an empty name end up the same.
    OptionalPicture(j, "illust", s.Illust);
    Picture(j, "illust2", s.Illust2);
  }

  void OneSection(const json& j, Section& s) {
    Picture(j, "illust", s.Illust);
    Int32(j, "sectionId", s.SectionID);
    Text(j, "sectionName", s.SectionName);
    Text(j, "question", s.Question);
    Picture(j, "question_image", s.QuestionImage);
    // Read as plain text: the picture rules would empty a hint in prose that merely contains "..".
    Text(j, "hint", s.Hint);
    Text(j, "answer", s.Answer);
    Picture(j, "answer_image", s.AnswerImage);
    Text(j, "answer_url", s.AnswerUrl);
    Text(j, "bad", s.BadAnswer);
    Picture(j, "bad_image", s.BadAnswerImage);
    Text(j, "bad_answer_url", s.BadAnswerUrl);
    Int32(j, "answer_x", s.AnswerX);
    Int32(j, "answer_y", s.AnswerY);
    Int32(j, "answer_w", s.AnswerW);
    Int32(j, "answer_h", s.AnswerH);
    Text(j, "result_text", s.ResultText);
    Picture(j, "result_image", s.ResultImage);
    Int32(j, "correct_id", s.CorrectId);
    Text(j, "correct", s.Correct);
    Int32(j, "correct_img_num", s.CorrectNumber);
    // The order of this array ties words[0] to "w1" and so on up to words[13] and "w14", and the
    // loop bound must equal its length. The temporary key string lives until the Text call
    // returns, which keeps c_str() valid.
    std::string* words[] = {&s.W1, &s.W2, &s.W3, &s.W4, &s.W5, &s.W6, &s.W7,
                            &s.W8, &s.W9, &s.W10, &s.W11, &s.W12, &s.W13, &s.W14};
    for (int i = 0; i < 14; ++i) Text(j, ("w" + std::to_string(i + 1)).c_str(), *words[i]);
    Int32(j, "item_zoom", s.ItemZoom);
    Picture(j, "item_img1", s.ItemImage1st);
    Picture(j, "item_img2", s.ItemImage2nd);
    Picture(j, "item_img3", s.ItemImage3rd);
    Picture(j, "item_img4", s.ItemImage4th);
    Picture(j, "item_img5", s.ItemImage5th);
    Text(j, "evidence", s.Evidence);
    Int32(j, "section5_data", s.Section5_data);
  }

  // Both status records must be present, while the lists may be left out. Member is not used
  // because it merges missing with null, which get different messages here. An empty object is
  // enough, since the fields inside it are optional.
  void RequiredStatus(const json& doc, const char* key, Status& out) {
    auto it = doc.find(key);
    if (it == doc.end()) throw Misfit{std::string(key) + ": missing (the document needs \"status\" and \"status_android\")"};
    if (it->is_null()) throw Misfit{std::string(key) + ": is null (the document needs \"status\" and \"status_android\")"};
    if (!it->is_object()) Refuse(key, *it, "object");
    Inside(key, [&] { OneStatus(*it, out); });
  }

  // The width follows each field's type in Status, and changing one means changing both:
  // 3000000000 is accepted for "trap_count" but refuses the document under "stage_count".
  void OneStatus(const json& j, Status& s) {
    Int32(j, "isReview", s.IsReview);
    Int32(j, "review_mode", s.ReviewMode);
    Text(j, "version", s.Version);
    Text(j, "share_link", s.ShareLink);
    Text(j, "share_msg", s.ShareMsg);
    Int32(j, "stage_count", s.StageCount);
    Int32(j, "hint_review", s.HintReview);
    Int64(j, "trap_on", s.TrapOn);
    Int64(j, "trap_count", s.TrapCount);
    Float(j, "trap_time", s.TrapTime);
    Int64(j, "interstitial_count", s.InterstitialCount);
    Int64(j, "reward_count", s.RewardCount);
    Int64(j, "review_count", s.ReviewCount);
    Int64(j, "tenjin_stage_id", s.TenjinStageId);
    Int64(j, "adjust_stage_id_1", s.AdjustStageId1st);
    Text(j, "adjust_event_token_1", s.AdjustEventToken1st);
    Text(j, "adjust_event_string_1", s.AdjustEventString1st);
    Int64(j, "adjust_stage_id_2", s.AdjustStageId2nd);
    Text(j, "adjust_event_token_2", s.AdjustEventToken2nd);
    Text(j, "adjust_event_string_2", s.AdjustEventString2nd);
    Int64(j, "cpe_stage_id", s.CpeStageId);
    Int64(j, "cpe_section_id", s.CpeSectionId);
    Int64(j, "qa_trap_count", s.QaTrapCount);
    Int64(j, "question_num", s.QuestionNum);
    Int64(j, "rectangle_on", s.RectangleOn);
    Int64(j, "admob_testAd_on", s.AdmobTestAdOn);
    Int64(j, "admob_ratio", s.AdmobRatio1);
    Int64(j, "admob_ratio_2", s.AdmobRatio2);
    Int64(j, "admob_ratio_3", s.AdmobRatio3);
    Int64(j, "adg_ratio", s.AdgRatio);
    Int64(j, "pangle_ratio", s.PangleRatio);
    Int64(j, "trap_admob_ratio", s.TrapAdmobRatio1);
    Int64(j, "trap_admob_ratio_2", s.TrapAdmobRatio2);
    Int64(j, "trap_admob_ratio_3", s.TrapAdmobRatio3);
    Int64(j, "trap_pangle_ratio", s.TrapPangleRatio);
    Int64(j, "trap_adg_ratio", s.TrapAdgRatio);
  }

  void Traps(const json& doc, const char* key, std::vector<Trap>& out) {
    Records(doc, key, out, [this](const json& j, Trap& t) {
      // The key is matched exactly as spelled here; a key the reader does not look up is passed
      // over without a warning.
      Double(j, "avarage", t.Avarage);
      Double(j, "appear", t.Appear);
    });
  }

  std::vector<std::string>& _warnings;
  // The place being read, such as "data[0].section[2]"; empty at the top level.
  std::string _path;
};

// The count runs on across cases: with 3 sections in the first case and 2 in the second, the
// latter get 4 and 5. Cases() picks the played list, so when "data_android" is present the
// sections of "data" are not numbered.
void NumberSections(RemoteData& d) {
  int32_t turn = 1;
  for (auto& stage : d.Cases())
    for (auto& section : stage.Section) section.TurnID = turn++;
}

}  // namespace

RemoteDataReader::Result RemoteDataReader::Read(std::string_view text) {
  Result result;
  std::string why;
  json doc = eng::ParseOutsideJson(text, &why);
  if (doc.is_discarded()) {
    result.error = "document refused (" + std::to_string(text.size()) + " bytes): " + why;
    return result;
  }
  // Misfit does not derive from std::exception and needs its own handler; the second one takes
  // what the libraries throw, so neither kind leaves Read.
  try {
    Reader reader(result.warnings);
    result.data = reader.Root(doc);
    NumberSections(*result.data);
  } catch (const Misfit& m) {
    result.error = m.message;
  } catch (const std::exception& e) {
    result.error = std::string("document could not be read: ") + e.what();
  }
  // Keeps data and error from being set together, also when something throws after data was
  // assigned. The warnings stay in either case.
  if (!result.error.empty()) result.data.reset();
  return result;
}
