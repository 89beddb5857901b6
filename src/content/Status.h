// The remote switches of the content document. The document carries two of these:
// "status" (review pacing, hint review, the store link of the review dialogs) and
// "status_android" (everything else); RemoteData says which is which.
#pragma once
#include <cstdint>
#include <string>

struct Status {
  int32_t IsReview = 0;              // "isReview"
  int32_t ReviewMode = 0;            // "review_mode"
  std::string Version;               // "version"
  std::string ShareLink;             // "share_link"
  std::string ShareMsg;              // "share_msg"
  int32_t StageCount = 0;            // "stage_count"
  int32_t HintReview = 0;            // "hint_review"
  int64_t TrapOn = 0;                // "trap_on"
  int64_t TrapCount = 0;             // "trap_count"
  float TrapTime = 0;                // "trap_time"
  int64_t InterstitialCount = 0;     // "interstitial_count"
  int64_t RewardCount = 0;           // "reward_count"
  int64_t ReviewCount = 0;           // "review_count"
  int64_t TenjinStageId = 0;         // "tenjin_stage_id"
  int64_t AdjustStageId1st = 0;      // "adjust_stage_id_1"
  std::string AdjustEventToken1st;   // "adjust_event_token_1"
  std::string AdjustEventString1st;  // "adjust_event_string_1"
  int64_t AdjustStageId2nd = 0;      // "adjust_stage_id_2"
  std::string AdjustEventToken2nd;   // "adjust_event_token_2"
  std::string AdjustEventString2nd;  // "adjust_event_string_2"
  int64_t CpeStageId = 0;            // "cpe_stage_id"
  int64_t CpeSectionId = 0;          // "cpe_section_id"
  int64_t QaTrapCount = 0;           // "qa_trap_count"
  int64_t QuestionNum = 0;           // "question_num"
  int64_t RectangleOn = 0;           // "rectangle_on"
  int64_t AdmobTestAdOn = 0;         // "admob_testAd_on"
  int64_t AdmobRatio1 = 0;           // "admob_ratio"
  int64_t AdmobRatio2 = 0;           // "admob_ratio_2"
  int64_t AdmobRatio3 = 0;           // "admob_ratio_3"
  int64_t AdgRatio = 0;              // "adg_ratio"
  int64_t PangleRatio = 0;           // "pangle_ratio"
  int64_t TrapAdmobRatio1 = 0;       // "trap_admob_ratio"
  int64_t TrapAdmobRatio2 = 0;       // "trap_admob_ratio_2"
  int64_t TrapAdmobRatio3 = 0;       // "trap_admob_ratio_3"
  int64_t TrapPangleRatio = 0;       // "trap_pangle_ratio"
  int64_t TrapAdgRatio = 0;          // "trap_adg_ratio"
};
