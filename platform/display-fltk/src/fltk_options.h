// FLTK's options (visible focus, tooltips, text drag and drop ...) given by the display itself.
#pragma once

namespace rt {

// Gives FLTK its default options without its preference files: FLTK 1.3 reads them at the first
// question about an option and writes them back as it does (~/.fltk/fltk.org/fltk.prefs, and
// /etc/fltk/fltk.org/fltk.prefs when it may), so the display would leave files behind that no
// one asked for. Called before any option is asked for.
void use_default_fltk_options();

}  // namespace rt
