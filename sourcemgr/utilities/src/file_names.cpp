// What the windows ask about a file name the user gave: whether it fits the field that will
// hold it, whether an existing file may be replaced, and whether to try again after an error.
// The name stands beside the translated text, not in it, since a translated text is cut to 255
// characters.
#include <string>

#include "lxsmf/globals.h"
#include "lxsmu/utilities.h"
#include "rt/paths.h"
#include "rt/ui_equates.h"

namespace lxsm {

bool name_fits(std::string_view name, std::size_t width) {
  if (name.size() <= width) return true;
  const std::string text = std::string(name) + "||" +
                           LXTrn.TRANSLATEWITHPARAMETERS(
                               "This path and name is longer than the %1 characters a file name may have here.",
                               std::to_string(width));
  LXTrn.MESSAGE(text, LXTrn.TRANSLATE("File Name Too Long"), rt::ICON::Exclamation, rt::BUTTON::OK);
  return false;
}

bool may_replace(std::string_view name, std::string_view caption) {
  if (!rt::EXISTS(name)) return true;
  const std::string text = std::string(name) + " " + LXTrn.TRANSLATE("already exists.|Replace it?");
  return LXTrn.MESSAGE(text, LXTrn.TRANSLATE(caption), rt::ICON::Question, rt::BUTTON::YES + rt::BUTTON::NO,
                       rt::BUTTON::NO) == rt::BUTTON::YES;
}

bool retry_after_file_error(std::string_view error_text, std::string_view name) {
  const std::string text =
      LXTrn.TRANSLATEWITHPARAMETERS("Error: %1", rt::CLIP(std::string(error_text)) + "|" + std::string(name));
  return LXTrn.MESSAGE(text, LXTrn.TRANSLATE("File Error"), rt::ICON::Exclamation,
                       rt::BUTTON::RETRY + rt::BUTTON::CANCEL, rt::BUTTON::RETRY) == rt::BUTTON::RETRY;
}

}  // namespace lxsm
