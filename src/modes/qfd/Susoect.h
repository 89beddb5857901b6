// A suspect card of the tool view: the suspect's picture ("Image") and name
// ("Text") on a card coloured _bg[0], _bg[1] while an evidence card lies on it.
// Its UIContact reports the evidence cards that touch it.
#pragma once
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "modes/qfd/QuenfoldSection.h"

class Susoect : public eng::Component {
 public:
  void DeclareFields(eng::FieldSet& f) override;  // "_bg": [normal, touched]
  void Start() override;
  void SetSuspectData(const QuenfoldSection& data);
  // Back to no suspect: the card cannot be judged.
  void ClearSuspectData();
  // The suspect on the card, or null when none was given.
  const QuenfoldSection* Data() const { return _data ? &*_data : nullptr; }
  void OnContactEnter();
  void OnContactExit();
  eng::Color CurrentColor() const;

 private:
  void SetColor(size_t index);
  std::vector<eng::Color> _bg{{0.97f, 0.94f, 0.86f, 1}, {0.87f, 0.71f, 0.38f, 1}};
  std::optional<QuenfoldSection> _data;
};
