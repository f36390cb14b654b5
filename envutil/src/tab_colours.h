// The look of LXEV's tabbed windows: every tab in a colour of its own with a thin caption, the
// selected one without colour and with a bold caption.
#pragma once

namespace rt {
class Window;
}

namespace lxev {

// The tabs of the sheet alternate between 808000h and FFFF00h; call it when the window opens and
// whenever another tab is selected.
void colour_tabs(rt::Window& w, int sheet);

}  // namespace lxev
