// The trap as a result screen runs it. Every Status.TrapCount-th entry into a clear,
// miss or cushion screen (every Status.QaTrapCount-th answer in the questionnaire),
// with Status.TrapOn 1, the screen waits Status.TrapTime seconds, raises its backdrop
// (_trapBg, covering the whole screen) and shows a trap rectangle in the middle.
//
//   variant   Next blocked                        close gated 0.5 s   close does
//   Clear     from entry until the close          yes                 backdrop, trap off, banner back
//   Miss      from entry until the trap shows     no                  backdrop, trap off, banner back
//   Cushion   Yes and Next until the close        no                  backdrop, trap off, banner back
//   QandA     Next until the close                yes                 backdrop, trap off, onClosed
//
// The screen owns one TrapSequence, binds it to itself in Create and asks it:
//   Create:      _trap.Bind(*this, _trapBg.get(), _AD.get());
//                SetPointerClick("Trap/btn_close", [this]{ _trap.OnPointerBtnTrapClose(); });
//   Initialize:  _trap.Reset(); switch (_trap.Enter()) { NotDue: rectangle or banner ... }
//   Next:        if (_trap.BlocksNext()) return;
// Delayed steps belong to the screen's object, and Reset() cancels a pending one.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "engine/time/Scheduler.h"

namespace eng {
class Component;
class GameObject;
}  // namespace eng

class TrapSequence {
 public:
  enum class Variant { Clear, Miss, Cushion, QandA };
  // What network 4 of the trap draw shows on this screen.
  enum class Network4 { Nothing, Adg, Pangle };
  // What the entry decided.
  enum class Entry {
    Scheduled,  // the trap shows after TrapTime; the screen shows no rectangle
    NotDue,     // the counter is below the threshold: rectangle or banner as usual
    DueButOff,  // the counter reset but TrapOn is not 1: nothing else on this entry
  };
  static constexpr float kReadyDelay = 0.5f;

  // Clear and Miss default to Network4::Nothing, Cushion and QandA to Pangle.
  explicit TrapSequence(Variant variant);

  // trapBg: the backdrop, hidden here; adFrame: the screen's _AD frame (may be null).
  void Bind(eng::Component& host, eng::GameObject* trapBg, eng::GameObject* adFrame);
  void SetNetwork4(Network4 what) { _network4 = what; }
  // The word of the schedule log line, "### <name> TrapTime = " (default per
  // variant: "Clear", "Miss", "Cushion", "Q&A").
  void SetLogName(std::string name) { _logName = std::move(name); }
  // Run after a close (QandA: the dialog shows its normal rectangle again).
  void SetOnClosed(std::function<void()> fn) { _onClosed = std::move(fn); }

  // Screen entry: adds 1 to GameManager.TrapCount and schedules the trap when it
  // has reached Status.TrapCount (resetting it) and TrapOn is 1.
  Entry Enter();
  // The questionnaire after an answer: the same on GameManager.QATrapCount and
  // Status.QaTrapCount; no trap while questNum is 6.
  Entry EnterQandA(int32_t questNum);

  // Raises the backdrop and the trap rectangle (the scheduled step; public for tests).
  void ShowTrap();
  // The backdrop's close control.
  void OnPointerBtnTrapClose();
  // Back at rest: cancels a pending show and hides the backdrop (no ad calls).
  void Reset();

  // Whether the screen's Next (cushion: Yes and Next) must be ignored now.
  bool BlocksNext() const { return _isTrap || _openTrap; }
  bool IsTrap() const { return _isTrap; }
  bool OpenTrap() const { return _openTrap; }
  bool ReadyTrap() const { return _readyTrap; }
  bool IsScheduled() const { return _pending != 0; }
  bool IsShown() const { return _shown; }
  Variant variant() const { return _variant; }

 private:
  Entry Decide(int32_t& counter, int64_t threshold, bool allowed);
  void Schedule(float delay);
  void ShowTrapRectangle(int32_t network);
  void SetBackdrop(bool shown);
  bool GatesClose() const { return _variant == Variant::Clear || _variant == Variant::QandA; }

  Variant _variant;
  Network4 _network4;
  std::string _logName;
  std::function<void()> _onClosed;
  eng::Component* _host = nullptr;
  eng::GameObject* _trapBg = nullptr;
  eng::GameObject* _adFrame = nullptr;
  eng::Scheduler::Id _pending = 0;
  eng::Scheduler::Id _readyCall = 0;
  bool _isTrap = false;
  bool _openTrap = false;
  bool _readyTrap = false;
  bool _shown = false;
  bool _headerBlocked = false;
  bool _headerBlocksBefore = true;
};
