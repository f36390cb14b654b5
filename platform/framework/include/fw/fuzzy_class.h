// The fuzzy text matcher's settings. The programs set its two options at
// start; no window matches with it, so it keeps them and nothing more.
#pragma once

namespace fw {

class FuzzyClass {
 public:
  virtual ~FuzzyClass() = default;
  virtual void Init() { option1_ = option2_ = 0; }
  virtual void Kill() { Init(); }
  virtual void SetOption(int option, int value);
  int Option(int option) const { return option == 1 ? option1_ : option == 2 ? option2_ : 0; }

 private:
  int option1_ = 0;
  int option2_ = 0;
};

inline void FuzzyClass::SetOption(int option, int value) {
  if (option == 1) option1_ = value;
  if (option == 2) option2_ = value;
}

}  // namespace fw
