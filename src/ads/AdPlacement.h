// What screens call to place their ads, so each screen states only when:
//
//   Interstitial pacing, on entry of the retry, next and cushion screens:
//     if (AdPlacement::PaceInterstitial()) { ...an interstitial was due (and asked for) }
//   The header's list button, which counts but never resets:
//     AdPlacement::PaceInterstitialKeepingCount();
//   A normal rectangle in a screen's ad area (clear and miss screens draw anew,
//   retry and next screens reuse the previous draw):
//     if (AdPlacement::IsRectangleOn()) AdPlacement::DrawAndShowRectangle(RectangleManager::BeforeResult);
//     AdPlacement::ShowCurrentRectangle(RectangleManager::AfterResult);
//
// Network 4 (Pangle) shows nothing on most screens; the cushion screen and the
// questionnaire pass Network4::Pangle, the before-and-after and evidence-board
// screens Network4::Adg.
#pragma once
#include <cstdint>

#include "ads/RectangleManager.h"

class AdPlacement {
 public:
  enum class Network4 { Nothing, Adg, Pangle };

  // Adds 1 to GameManager.InterstitialCount; once it has reached the document's
  // InterstitialCount, sets it back to 0 and asks MaxAdManager for an interstitial.
  // Returns whether one was due (whether or not one was loaded).
  static bool PaceInterstitial();
  // The same without setting the counter back: every further call shows one.
  static bool PaceInterstitialKeepingCount();

  // Status.RectangleOn is 1: ad areas show a rectangle, else the banner.
  static bool IsRectangleOn();

  // Shows the normal rectangle of `network` (0..4; position only matters for 0).
  static void ShowRectangle(int32_t network, RectangleManager::RectanglePosition position,
                            Network4 four = Network4::Nothing);
  // Draws anew into GameManager.CurrentRectangle and shows it; returns the network.
  static int32_t DrawAndShowRectangle(RectangleManager::RectanglePosition position,
                                      Network4 four = Network4::Nothing);
  // Shows the network of the previous draw (GameManager.CurrentRectangle).
  static void ShowCurrentRectangle(RectangleManager::RectanglePosition position,
                                   Network4 four = Network4::Nothing);
};
