// The clipboard commands of menu items and toolbar buttons (PROP::Std): the window session
// hands them over here instead of posting them to the program.
#pragma once

namespace rt {

class Window;

// The clipboard command an input chooses: a menu item or toolbar button accepted whose
// PROP::Std is one; 0 for any other input.
int clipboard_command(const Window& w, int event, int feq);

// Carries out a clipboard command on a control (entries, text boxes and combos; nothing for
// other kinds, nor for a hidden or disabled control). Cut and Copy put its selected text on the
// display's clipboard, all of its text when nothing is selected; Cut and Paste change the text
// as typing does, and the program hears of it as of typing.
void carry_out_clipboard_command(int command, Window& w, int feq);

}  // namespace rt
