// name_fits: the refusal of a file name longer than the field that would hold it.
#include <string>

#include "lxsm/globals.h"
#include "lxsm/utilities.h"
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

}  // namespace lxsm
