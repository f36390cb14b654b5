// Locators: what the user types to jump in a browse's list. A step locator
// takes one character; an incremental one accumulates what is typed; an entry
// locator takes the value of an entry control when it is accepted.
#pragma once

#include <string>
#include <string_view>

namespace fw {

class LocatorClass {
 public:
  virtual ~LocatorClass() = default;
  // field: the browse field located on; control: the entry that shows or takes the text (0 = none).
  void Init(std::string field, int control = 0) {
    field_ = std::move(field);
    control_ = control;
    value_.clear();
  }
  const std::string& Field() const { return field_; }
  int Control() const { return control_; }
  const std::string& Value() const { return value_; }
  void Set(std::string_view value) { value_ = std::string(value); }
  virtual void Reset() { value_.clear(); }
  // A typed character (or '\b' for backspace); true when the browse should locate.
  virtual bool TakeKey(char c) = 0;
  // The entry's value when it is accepted; true when the browse should locate.
  virtual bool TakeAccepted(std::string_view) { return false; }

 protected:
  std::string value_;

 private:
  std::string field_;
  int control_ = 0;
};

class StepLocatorClass : public LocatorClass {
 public:
  bool TakeKey(char c) override;
};

class IncrementalLocatorClass : public LocatorClass {
 public:
  bool TakeKey(char c) override;
};

class EntryLocatorClass : public LocatorClass {
 public:
  bool TakeKey(char) override { return false; }
  bool TakeAccepted(std::string_view value) override;
};

// The key code of a typed character and back: letters as the runtime numbers
// their keys (upper case with Shift), digits and blank as themselves, '\b' backspace.
int key_of_char(char c);
char char_of_key(int keycode);  // 0 for a key that types nothing

}  // namespace fw
