// What the windows ask about a file name the user gave: whether it fits the field that will
// hold it, and whether an existing file may be replaced.
#include <string>

#include "lxsm/globals.h"
#include "lxsm/utilities.h"
#include "rt/paths.h"
#include "rt/ui_equates.h"

namespace lxsm {

bool name_fits(std::string_view name, std::size_t width) {
  if (name.size() <= width) return true;
  const std::string text = LXTrn.TRANSLATEWITHPARAMETERS(
      "%1||This path and name is longer than the %2 characters a file name may have here.", name,
      std::to_string(width));
  LXTrn.MESSAGE(text, LXTrn.TRANSLATE("File Name Too Long"), rt::ICON::Exclamation, rt::BUTTON::OK);
  return false;
}

bool may_replace(std::string_view name, std::string_view caption) {
  if (!rt::EXISTS(name)) return true;
  const std::string text = LXTrn.TRANSLATEWITHPARAMETERS("%1 already exists.|Replace it?", name);
  return LXTrn.MESSAGE(text, LXTrn.TRANSLATE(caption), rt::ICON::Question, rt::BUTTON::YES + rt::BUTTON::NO,
                       rt::BUTTON::NO) == rt::BUTTON::YES;
}

}  // namespace lxsm
