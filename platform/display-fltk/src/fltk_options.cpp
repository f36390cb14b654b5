#include "src/fltk_options.h"

#include <FL/Fl.H>

namespace rt {

namespace {

// FLTK keeps whether it has read its options in a private member. An explicit instantiation may
// name it (access is not checked there), and its friend hands it over.
unsigned char* fltk_options_read();

template <unsigned char* Read>
struct FltkOptionsRead {
  friend unsigned char* fltk_options_read() { return Read; }
};
template struct FltkOptionsRead<&Fl::options_read_>;

}  // namespace

void use_default_fltk_options() {
  *fltk_options_read() = 1;  // from now on FLTK takes the options it holds, never its files
  Fl::option(Fl::OPTION_ARROW_FOCUS, false);
  Fl::option(Fl::OPTION_VISIBLE_FOCUS, true);
  Fl::option(Fl::OPTION_DND_TEXT, true);
  Fl::option(Fl::OPTION_SHOW_TOOLTIPS, true);
  Fl::option(Fl::OPTION_FNFC_USES_GTK, true);
}

}  // namespace rt
