// A flip-book: shows the pictures of `spriteTextures` one after another on an Image,
// each for `animationFrameSeconds`. With `loop` a pass runs on from the first picture
// again; without it the pass ends after the last picture and the next frame starts a
// new one, so the flip-book repeats while its object is active either way.
// The pictures change by delayed calls, so between two pictures nothing runs.
#pragma once
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/FieldSet.h"
#include "engine/time/Scheduler.h"

namespace eng { class Image; }

class ParaparaAnimation : public eng::Component {
 public:
  // "spriteImage" (the object whose Image changes; empty: this object),
  // "spriteTextures", "animationFrameSeconds", "loop"
  void DeclareFields(eng::FieldSet& f) override;
  void Awake() override;
  void Update() override;
  void OnDisable() override;

  bool IsPassRunning() const { return _pass != 0; }

 private:
  void StartPass();
  void ShowNext();
  void Show(size_t index);
  void ScheduleNext();

  eng::ObjectRef spriteImage;
  std::vector<std::string> spriteTextures;
  float animationFrameSeconds = 0.1f;
  bool loop = true;

  eng::Image* _image = nullptr;
  eng::Scheduler::Id _pass = 0;  // the next picture's call; 0 when no pass runs
  size_t _index = 0;
};
