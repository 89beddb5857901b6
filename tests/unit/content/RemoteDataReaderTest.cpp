/*
 * Checks how the text of the content document becomes typed data, and what is refused on the way.
 * Read returns either the data or an error that names the key path of the first misfit, plus
 * warnings for problems that do not stop it. A wrong type, an out-of-range number or a missing
 * status block refuses the document, while a bad picture name is merely emptied. Most tests start
 * from one small accepted document and change a single value, so a refusal can be traced to that
 * change.
 */
#include "content/RemoteDataReader.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "ContentTestSupport.h"
#include "content/PicturePath.h"
#include "tests/support/DeepJson.h"

using nlohmann::json;

namespace {

// The smallest document the game accepts, with one case of one section.
json BaseDocument() {
  // The tests address values by position here. The first case has a picture of its own and the
  // second has none; adding or reordering cases would break the key paths and numbering expected
  // below.
  return json::parse(R"({
    "data": [{"stageId": 1, "stageName": "a", "illust": "c1.png",
              "section": [{"sectionId": 1, "answer_x": 10, "illust": "s.png"}]},
             {"stageId": 2, "stageName": "b", "section": [{"sectionId": 1}]}],
    "status": {"review_count": 1},
    "status_android": {"trap_count": 2},
    "trap": [{"avarage": 1.0, "appear": 2.0}]
  })");
}

// Goes through text because Read takes a string. dump writes no spaces and sorts the keys, which
// the tests that search the text depend on.
RemoteDataReader::Result ReadJson(const json& doc) { return RemoteDataReader::Read(doc.dump()); }

}  // namespace

TEST(RemoteDataReader, ReadsEveryKindOfFieldAndIgnoresUnknownKeys) {
  CapturedLog log;
  auto result = RemoteDataReader::Read(ReadFixture("content/two_cases.json"));
  ASSERT_TRUE(result.data) << result.error;
  const RemoteData& d = *result.data;
  ASSERT_EQ(d.Data.size(), 2u);
  EXPECT_FALSE(d.Data_a.has_value());
  const StageData& first = d.Data[0];
  EXPECT_EQ(first.StageId, 1);
  EXPECT_EQ(first.StageName, "消えた鍵");
  ASSERT_EQ(first.Section.size(), 2u);
  const Section& s = first.Section[0];
  EXPECT_EQ(s.Question, "鍵はどこ？");
  EXPECT_EQ(s.Hint, "棚の上を見て");
  // Compared as one list, so a failure shows the four numbers together and a swapped pair is easy
  // to see.
  EXPECT_EQ((std::vector<int32_t>{s.AnswerX, s.AnswerY, s.AnswerW, s.AnswerH}), (std::vector<int32_t>{320, 410, 120, 90}));
  EXPECT_EQ(s.AnswerImage, "case01_a1.png");
  EXPECT_EQ(s.W(1) + s.W(2) + s.W(3), "かぎ");
  const Section& s2 = first.Section[1];
  EXPECT_EQ(s2.AnswerX, -5);
  EXPECT_EQ(s2.AnswerY, 2147483647) << "the int32 bound itself fits";
  EXPECT_EQ(s2.Correct, "ねこ");
  EXPECT_EQ(s2.QuestionImage, "") << "null leaves the field empty";
  EXPECT_EQ(s2.Hint, "") << "a missing key leaves the field empty";
  EXPECT_EQ(d.Data[1].Section[0].ItemImage(1), "items/lamp.png") << "a subfolder is a safe name";
  EXPECT_EQ(d.Data[1].Section[0].CorrectId, 3);

  EXPECT_EQ(d.Status.ReviewCount, 4);
  EXPECT_EQ(d.Status.HintReview, 1);
  EXPECT_EQ(d.Status.CpeStageId, 7);
  // review_count occurs in both status blocks with different values, 4 and 99, so a reader that
  // mixed the blocks up would be caught.
  EXPECT_EQ(d.StatusAndroid.ReviewCount, 99);
  EXPECT_EQ(d.StatusAndroid.TrapCount, 3);
  EXPECT_FLOAT_EQ(d.StatusAndroid.TrapTime, 1.5f);
  // The largest int64 has no exact double, so the value must be read as an integer all the way.
  EXPECT_EQ(d.StatusAndroid.PangleRatio, INT64_MAX);
  ASSERT_EQ(d.Trap.size(), 1u);
  EXPECT_DOUBLE_EQ(d.Trap[0].Appear, 2.0) << "an integer fits a double field";
  EXPECT_TRUE(result.warnings.empty());
  EXPECT_EQ(log.Count("picture"), 0);
}

// The case picture takes precedence over the sections whenever its key holds a text, even an empty
// one: SectionIllust then returns "" and not s.png. Null counts as absent, and the section's own
// picture is used.
TEST(RemoteDataReader, ACasePictureKeyThatIsPresentCoversEverySectionEvenWhenEmpty) {
  json doc = BaseDocument();
  doc["data"][0]["illust"] = "";
  auto present = ReadJson(doc);
  ASSERT_TRUE(present.data);
  EXPECT_TRUE(present.data->Data[0].Illust.has_value());
  EXPECT_EQ(present.data->Data[0].SectionIllust(0), "");

  doc["data"][0]["illust"] = nullptr;
  auto absent = ReadJson(doc);
  ASSERT_TRUE(absent.data);
  EXPECT_FALSE(absent.data->Data[0].Illust.has_value());
  EXPECT_EQ(absent.data->Data[0].SectionIllust(0), "s.png");
}

// TurnID does not restart with each case. The first case has two sections, numbered 1 and 2, so
// the section of the second case gets 3 although its sectionId is 1.
TEST(RemoteDataReader, SectionsAreNumberedAcrossCasesInDocumentOrder) {
  json doc = BaseDocument();
  doc["data"][0]["section"].push_back({{"sectionId", 2}});
  auto result = ReadJson(doc);
  ASSERT_TRUE(result.data);
  auto& cases = result.data->Cases();
  EXPECT_EQ(cases[0].Section[0].TurnID, 1);
  EXPECT_EQ(cases[0].Section[1].TurnID, 2);
  EXPECT_EQ(cases[1].Section[0].TurnID, 3);
}

// One change to the base document and the refusal it must cause. The error is matched as a part of
// the message, so a row may leave out the start of the path.
struct BadDocument {
  const char* what;
  const char* pointer;  // JSON pointer of the value to change; "" replaces the document
  json value;
  bool erase;           // remove the key instead
  const char* error;    // part of the error text
};

// Each row breaks one value. Numbers are not converted between kinds that lose meaning: 1.5 and
// true are refused for an integer, as is "1" in quotes. A missing block and a null one are told
// apart in the message.
TEST(RemoteDataReader, ADocumentWithOneValueThatDoesNotFitIsRefusedNamingTheKeyPath) {
  const BadDocument cases[] = {
      {"int32 overflow", "/data/1/section/0/answer_x", 3000000000LL, false,
       "data[1].section[0].answer_x: 3000000000 does not fit int32"},
      {"int32 underflow", "/data/0/stageId", -2147483649LL, false, "data[0].stageId: -2147483649 does not fit int32"},
      {"text for a number", "/data/0/stageId", "1", false, "data[0].stageId: \"1\" does not fit int32"},
      {"float for an int", "/data/0/section/0/correct_id", 1.5, false,
       "data[0].section[0].correct_id: 1.5 does not fit int32"},
      {"bool for an int", "/data/0/section/0/item_zoom", true, false, "item_zoom: true does not fit int32"},
      {"number for a text", "/data/0/stageName", 12, false, "data[0].stageName: 12 does not fit text"},
      {"number for a picture", "/data/0/illust", 3, false, "data[0].illust: 3 does not fit text"},
      {"int64 overflow", "/status_android/trap_count", 9223372036854775808ULL, false,
       "status_android.trap_count: 9223372036854775808 does not fit int64"},
      {"text for a float", "/status_android/trap_time", "soon", false, "status_android.trap_time: \"soon\" does not fit float"},
      {"float out of range", "/status_android/trap_time", 1e300, false, "does not fit float"},
      {"text for a double", "/trap/0/appear", "x", false, "trap[0].appear: \"x\" does not fit double"},
      {"object for a list", "/data/0/section", json::object(), false, "data[0].section: {} does not fit array"},
      {"number for a case", "/data/1", 5, false, "data[1]: 5 does not fit object"},
      {"list for a status", "/status", json::array(), false, "status: [] does not fit object"},
      {"missing status", "/status", nullptr, true, "status: missing"},
      {"missing status_android", "/status_android", nullptr, true, "status_android: missing"},
      {"null status", "/status", nullptr, false, "status: is null"},
      {"not an object", "", json::array({1}), false, "document: [1] is not an object"},
  };
  for (const auto& c : cases) {
    json doc = BaseDocument();
    // An empty pointer stands for the root, so the assignment below then replaces the whole
    // document.
    json::json_pointer ptr(c.pointer);
    // A key can only be erased from its parent: for /status that is the root, and back() gives the
    // key name. Assigning null instead would test the null case, not the missing one.
    if (c.erase) doc[ptr.parent_pointer()].erase(ptr.back());
    else doc[ptr] = c.value;
    auto result = ReadJson(doc);
    EXPECT_FALSE(result.data) << c.what;
    EXPECT_NE(result.error.find(c.error), std::string::npos) << c.what << ": " << result.error;
  }
}

// Both int32 bounds are accepted and the values one past them refused.
TEST(RemoteDataReader, AnInt32FieldTakesBothBoundsAndNothingBeyond) {
  struct Bound {
    int64_t value;
    bool fits;
  };
  // The values are held as int64 so that those one step outside can be written at all. Cut down to
  // int32, 2147483648 would wrap to -2147483648 and look valid, which is what the range check must
  // prevent.
  for (Bound b : {Bound{-2147483649LL, false}, Bound{-2147483648LL, true}, Bound{2147483647LL, true},
                  Bound{2147483648LL, false}}) {
    // Adds the value to each failure message, since the checks below do not name the row.
    SCOPED_TRACE(b.value);
    json doc = BaseDocument();
    doc["data"][0]["section"][0]["answer_x"] = b.value;
    auto result = ReadJson(doc);
    ASSERT_EQ(bool(result.data), b.fits) << result.error;
    if (b.fits) EXPECT_EQ(result.data->Data[0].Section[0].AnswerX, b.value);
    else EXPECT_NE(result.error.find("answer_x: " + std::to_string(b.value) + " does not fit int32"), std::string::npos)
        << result.error;
  }
}

// Covers an error page, a document cut off halfway, an empty body and two bytes that form no
// complete UTF-8 character. Each must come back as an error result; an exception from the parser
// would fail the test.
TEST(RemoteDataReader, TextThatIsNotJsonIsRefused) {
  for (const char* text : {"<html><body>404 Not Found</body></html>", "{\"data\": [", "", "\xef\xbb"}) {
    auto result = RemoteDataReader::Read(text);
    EXPECT_FALSE(result.data) << text;
    EXPECT_NE(result.error.find("not valid JSON"), std::string::npos) << result.error;
  }
}

// Nesting is limited to 64 levels. Code that recurses once per level could exhaust the stack on
// 80,000, so the depth has to be checked before values are built.
TEST(RemoteDataReader, ADocumentNestedTooDeepIsRefusedBeforeAnythingIsBuilt) {
  std::string doc = BaseDocument().dump();
  // 80,000 arrays where a number belongs, where a text belongs, and as the document.
  std::string inStageId = doc, inName = doc;
  // The text "stageId": is 10 characters long, so the offset lands on the digit 1, and just that
  // character is replaced. Keys are sorted in the dump, and the first match is the one in the
  // first case.
  inStageId.replace(inStageId.find("\"stageId\":1") + 10, 1, NestedArrays(80000));
  inName.replace(inName.find("\"a\""), 3, NestedArrays(80000, "\"a\""));
  for (const std::string& text : {inStageId, inName, NestedArrays(80000)}) {
    auto result = RemoteDataReader::Read(text);
    EXPECT_FALSE(result.data);
    EXPECT_NE(result.error.find("nests deeper than 64 levels"), std::string::npos) << result.error;
    // The refused value is some 80,000 brackets long; quoting it whole would flood the log.
    EXPECT_LT(result.error.size(), 200u) << "the message shows no more than the first bytes";
  }
  // As deep as allowed: read, and the misfit shows the value's first bytes only.
  std::string deepest = doc;
  // The document, the data list and the case already take three levels, so 60 more stay within 64.
  // The text is therefore parsed, and the refusal comes from the type check with a shortened
  // value.
  deepest.replace(deepest.find("\"stageId\":1") + 10, 1, NestedArrays(60));
  auto result = RemoteDataReader::Read(deepest);
  EXPECT_FALSE(result.data);
  EXPECT_NE(result.error.find("data[0].stageId: [[[[[[[["), std::string::npos) << result.error;
  EXPECT_NE(result.error.find("... does not fit int32"), std::string::npos) << result.error;
}

// Cases returns the Android list if the key holds a list, and the plain one otherwise. An empty
// list counts as present and leaves the game with no cases, while null counts as absent. With the
// Android list in place, data may be missing altogether.
TEST(RemoteDataReader, TheAndroidCaseListWinsWheneverItIsPresent) {
  json withBoth = BaseDocument();
  // The outer braces form the list, the next pair one case, and the inner pairs its keys and
  // values.
  withBoth["data_android"] = json::array({{{"stageId", 9}, {"stageName", "android"}}});
  json emptyAndroid = BaseDocument();
  emptyAndroid["data_android"] = json::array();
  json nullAndroid = BaseDocument();
  nullAndroid["data_android"] = nullptr;
  json onlyAndroid = BaseDocument();
  onlyAndroid.erase("data");
  onlyAndroid["data_android"] = withBoth["data_android"];

  struct Case {
    const char* what;
    json doc;
    size_t cases;
    int32_t firstId;
  } table[] = {
      {"only data", BaseDocument(), 2, 1},
      {"both", withBoth, 1, 9},
      {"data_android empty", emptyAndroid, 0, 0},
      {"data_android null", nullAndroid, 2, 1},
      {"only data_android", onlyAndroid, 1, 9},
  };
  for (auto& c : table) {
    auto result = ReadJson(c.doc);
    ASSERT_TRUE(result.data) << c.what << ": " << result.error;
    const auto& cases = result.data->Cases();
    EXPECT_EQ(cases.size(), c.cases) << c.what;
    // EXPECT does not end the test, so reading the first case must be skipped when the list is
    // empty.
    if (!cases.empty()) { EXPECT_EQ(cases[0].StageId, c.firstId) << c.what; }
  }
}

// Refused are names that climb with .., start at the root, or hold a backslash or a control
// character. The last row looks harmless, but the path builder removes each .png, and "..png."
// without it becomes "..".
TEST(RemoteDataReader, ARefusedPictureNameIsLoggedAndLeftEmptyWhileTheDocumentIsAccepted) {
  struct Case {
    const char* name;
    bool safe;
  } table[] = {
      {"case01.png", true},       {"dir/case01.png", true},  {"case01", true},
      {"../secret.png", false},   {"a/../../b.png", false},  {"/etc/passwd", false},
      {"..", false},              {"a\\b.png", false},       {"tab\there.png", false},
      {"..png.", false},
  };
  for (auto& c : table) {
    // A fresh capture for each row, so that a line logged for one name cannot satisfy the check
    // for the next.
    CapturedLog log;
    json doc = BaseDocument();
    // The name goes into a section picture and a case picture, so a refused one must give two
    // warnings.
    doc["data"][0]["section"][0]["answer_image"] = c.name;
    doc["data"][0]["illust"] = c.name;
    auto result = ReadJson(doc);
    ASSERT_TRUE(result.data) << c.name << ": " << result.error;
    const StageData& stage = result.data->Data[0];
    EXPECT_EQ(stage.Section[0].AnswerImage, c.safe ? c.name : "") << c.name;
    // The fallback "?" tells an absent picture from an empty one. Were a refused name dropped as
    // absent, the section's picture would show through instead.
    EXPECT_EQ(stage.Illust.value_or("?"), c.safe ? c.name : "") << "a refused case picture stays present, empty";
    EXPECT_EQ(result.warnings.size(), c.safe ? 0u : 2u) << c.name;
    if (!c.safe) { EXPECT_TRUE(log.Has("data[0].section[0].answer_image: picture name")) << log.All(); }
    // The check used on its own must agree with what the reader did to the same name.
    EXPECT_EQ(IsSafePictureName(c.name), c.safe) << c.name;
  }
}

// The extension is removed wherever it occurs, so a.png.png becomes a, and a name without it gives
// the same path as one with it. The folder may be given as a kind or as text ending in a slash. An
// empty name gives an empty path, not the bare folder.
TEST(PicturePath, BuildsTheResourcePathWithEveryPngRemoved) {
  EXPECT_EQ(PicturePath(PictureKind::Stage, "case01.png"), "illust/stage/case01");
  EXPECT_EQ(PicturePath(PictureKind::Stage, "case01"), "illust/stage/case01");
  EXPECT_EQ(PicturePath("answer/", "a.png.png"), "illust/answer/a");
  EXPECT_EQ(PicturePath(PictureKind::Item, "items/lamp.png"), "illust/item/items/lamp");
  EXPECT_EQ(PicturePath(PictureKind::Hint, ""), "");
  CapturedLog log;
  // The path builder checks names itself and does not rely on the reader having done so. Each of
  // the two refusals returns an empty path and logs one line.
  EXPECT_EQ(PicturePath(PictureKind::Hint, "../../save.json"), "");
  EXPECT_EQ(PicturePath(PictureKind::Hint, ".png"), "") << "nothing is left of the name";
  EXPECT_EQ(log.Count("picture name refused"), 2);
}
