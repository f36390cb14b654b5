// LXCHRCT: ANSI/OEM conversion, case conversion and letter tests of texts, through the
// Windows character functions of the ANSI code page in force, so accented letters count.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "rt/text.h"

namespace lx {

class LXCHRCT {
 public:
  virtual ~LXCHRCT() = default;

  // Conversions through the work buffer: texts longer than 60000 bytes are cut to 60000.
  virtual std::string ANSITOOEM(std::string_view s);  // clipped
  virtual std::string OEMTOANSI(std::string_view s);  // clipped
  virtual std::string UPPER(std::string_view s);      // the argument's length, blanks kept
  virtual std::string LOWER(std::string_view s);      // the argument's length, blanks kept

  // Tests over the clipped text; an empty text passes each of them (1).
  virtual uint8_t ISALPHA(std::string_view s);
  virtual uint8_t ISALNUM(std::string_view s);
  // First character and every character after a blank upper-cased, all others lower-cased.
  virtual std::string PROPER(std::string_view s);
  virtual uint8_t ISLOWER(std::string_view s);  // no upper-case letter
  virtual uint8_t ISUPPER(std::string_view s);  // no lower-case letter

  // The work buffer, shared by the conversions of one object (no lock).
  rt::ctext<60001> CSTR;

 private:
  std::string convert(std::string_view s, std::string (*convert_fn)(std::string_view));
};

}  // namespace lx
