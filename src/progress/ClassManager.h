// The detective class that follows the points: a table of names and lower
// bounds; a change at the end of a clear screen is announced by ClassDialog.
#pragma once
#include <string>
#include <vector>

#include "core/Singleton.h"

class ClassManager : public Singleton<ClassManager> {
 public:
  void DeclareFields(eng::FieldSet& f) override;  // "_className", "_classPoint"
  void SetClass(bool animation);
  // The band of `point`: i with _classPoint[i] <= point < _classPoint[i+1]; 3 when none.
  int ClassIndex(int point) const;

  std::string NowClass = "一般人";
  int maxPoint = 180;
  const std::vector<std::string>& classNames() const { return _className; }

 private:
  std::vector<std::string> _className;
  std::vector<int> _classPoint;
};
