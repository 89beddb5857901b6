// A stand-in for the game controller's progress fields, temp folders and captured
// log lines for the progress tests.
#pragma once
#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "content/StageData.h"
#include "engine/storage/PreferenceStore.h"
#include "progress/GameProgress.h"
#include "progress/ISaveable.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"
#include "tests/support/TextFiles.h"

// The fields GameManager carries, with its initial values.
struct Controller {
  // Map and list point to the same records, so a change through either shows in both.
  LevelSaveMap levelSaveDatas;
  LevelSaveList levelSaveDataList;
  std::map<std::string, bool> firstCheck;
  int32_t LastCompletedLevel = 0, LastCompletedSection = 0, SelectStageNumber = 0, CurrentSection = 0;
  std::string SelectStageName = "0";
  bool IsBGM = true, IsFirstOpen = true, IsTutorialPlayed = false, IsReviewDone = false;
  int32_t ReviewCount = 0, HintCount = 0, ClassPoint = 50;
  std::vector<StageData> cases;
  eng::PreferenceStore prefs;

  explicit Controller(int caseCount = 5, int sectionsPerCase = 3) { SetCases(caseCount, sectionsPerCase); }
  // StageId counts from 1 while the record keys count from 0. The sections keep their default
  // contents; the tests need just their number.
  void SetCases(int caseCount, int sectionsPerCase) {
    cases.clear();
    for (int i = 0; i < caseCount; ++i) {
      StageData s;
      s.StageId = i + 1;
      s.Section.resize(size_t(sectionsPerCase));
      cases.push_back(s);
    }
  }
  // The result works on this controller's own fields, so its changes stay after the temporary is
  // gone. It must not outlive the controller.
  GameProgress Progress() {
    // Bound by position: the order has to match the members of ProgressState. Swapping two
    // neighbours of one type, such as ReviewCount and HintCount, would still compile.
    ProgressState s{levelSaveDatas, levelSaveDataList, firstCheck, LastCompletedLevel, LastCompletedSection,
                    SelectStageNumber, SelectStageName, CurrentSection, IsBGM, IsFirstOpen, IsTutorialPlayed,
                    IsReviewDone, ReviewCount, HintCount, ClassPoint};
    return GameProgress(s, cases, prefs);
  }
  // Statuses come in the order the map holds its records, case 1 first.
  std::vector<int32_t> MapStatuses() const {
    std::vector<int32_t> out;
    for (auto& [key, record] : levelSaveDatas) out.push_back(record->status);
    return out;
  }
};

// The controller as the save service sees it ("game_manager").
struct ControllerSaveable : ISaveable {
  Controller& c;
  // While false, Save gives a null record, which tells the save service to keep what the file
  // already has.
  bool loaded = true;
  explicit ControllerSaveable(Controller& controller) : c(controller) {}
  std::string SaveId() const override { return "game_manager"; }
  nlohmann::ordered_json Save() override { return loaded ? c.Progress().Save() : nlohmann::ordered_json(); }
};

using TempFolder = TempDir;
using CapturedLog = QuietLogCapture;

inline std::string Fixture(const std::string& name) { return ReadFixture(name); }
