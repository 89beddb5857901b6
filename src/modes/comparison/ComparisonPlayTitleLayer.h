// The case title overlay of comparison mode. It shows and closes as the case
// title does; closing starts the case on its before picture (the case's
// "illust") when it has one, and the question of the play screen otherwise.
// The before picture lies under the title already, so the after picture is not
// seen first.
#pragma once
#include "modes/case/PlayTitleLayer.h"

namespace eng {
class Image;
}
class ComparisonPlayLayer;

class ComparisonPlayTitleLayer : public PlayTitleLayer {
 public:
  // The before picture shows under the title already.
  void Start() override;
  void Close() override;
  // Loads the selected case's before picture ("illust/stage/" + its "illust"
  // without ".png") into `img`.
  void SetStageImage(eng::Image* img);

 private:
  ComparisonPlayLayer* FindComparison() const;
};
