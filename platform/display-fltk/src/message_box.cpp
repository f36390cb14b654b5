/*
 * Runs the display's modal dialogs on the calling fiber and builds the message box. run_modal
 * makes the dialog the current one, shows it and waits with wait_until until its done test holds.
 * It then restores the previous current dialog, also when the wait throws, and returns the
 * keyboard focus to the widget that had it. run_message_box measures the text in the dialog font
 * and sizes the window around an optional icon, the wrapped text and a centred row of buttons.
 * Every button and the window's close action write a button number into one shared answer, and a
 * nonzero answer ends the wait.
 */
#include "rt/locale.h"
#include "rt/system_target.h"
#include "rt/thread.h"
#include "rt/ui_equates.h"
#include "src/default_button.h"
#include "src/modal_dialogs.h"
#include "src/pictures.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Double_Window.H>
#include <FL/fl_draw.H>

#include <algorithm>

namespace rt {

void run_modal(Fl_Window& dialog, const std::function<bool()>& done, const std::string& what, Fl_Window*& current,
               const std::function<void()>& when_shown) {
  // Kept so that a dialog opened from another dialog gives `current` back to the outer one.
  Fl_Window* outer = current;
  // The control that had the keyboard focus has it again once the question is answered.
  Fl_Widget_Tracker focused(Fl::focus());
  current = &dialog;
  dialog.set_modal();
  dialog.show();
  if (when_shown) when_shown();
  try {
    wait_until(done, what);
  } catch (...) {
    dialog.hide();
    current = outer;
    throw;
  }
  dialog.hide();
  current = outer;
  // The tracker tells whether the widget was deleted while the dialog was up; a deleted or hidden
  // widget gets nothing.
  if (!focused.exists() || !focused.widget()->visible_r()) return;
  Fl_Widget& had_it = *focused.widget();
  // A sheet handed the focus passes it to its tab: focused on its captions, it takes it back there.
  if (had_it.take_focus() && Fl::focus() != &had_it) {
    Fl::focus(&had_it);
    had_it.redraw();
  }
}

void centre_on_work_area(Fl_Window& dialog) {
  int sx = 0, sy = 0, sw = 0, sh = 0;
  Fl::screen_work_area(sx, sy, sw, sh);
  // Centres the dialog: a 400 by 200 dialog in a work area at 0,0 of 1920 by 1040 goes to 760,420.
  dialog.position(sx + (sw - dialog.w()) / 2, sy + (sh - dialog.h()) / 2);
}

FontSpec dialog_font() {
  FontSpec font;
  font.name = SYSTEM.get(PROP::FontName);
  font.size = 9;
  const std::string charset = SYSTEM.get(PROP::CharSet);
  // An empty character-set property gives 0; any other value is read as a number.
  font.charset = charset.empty() ? 0 : static_cast<int>(SYSTEM.get_number(PROP::CharSet));
  return font;
}

namespace {

// Pixels at 96 dpi, taken at the screen's resolution.
int margin() { return scaled(12); }
int button_h() { return scaled(26); }
int button_gap() { return scaled(8); }

int button_width(const std::string& caption) {
  // A caption 100 pixels wide gives a button 124 wide; a short one still gets 80 at 96 dpi.
  return std::max(scaled(80), static_cast<int>(fl_width(caption.c_str())) + scaled(24));
}

std::string lines_of(const std::string& text) {
  std::string out = text;
  // A '|' in the message text starts a new line.
  std::replace(out.begin(), out.end(), '|', '\n');
  return out;
}

// The icon of a message box: a standard one, or a picture file.
Fl_Image* box_icon(const std::string& icon_text) {
  if (icon_text.empty()) return nullptr;
  const std::string standard = standard_icon_name(icon_text);
  // A standard icon is asked for by its name with a leading ~; any other text is used as it
  // stands.
  return icon(standard.empty() ? icon_text : "~" + standard, scaled(32));
}

struct Choice {
  int* answer;
  int button;
};

void on_answer(Fl_Widget*, void* data) {
  const auto* choice = static_cast<Choice*>(data);
  *choice->answer = choice->button;
}

}  // namespace

int run_message_box(const MessageBoxRequest& request, Fl_Window*& current) {
  const FontSpec font = dialog_font();
  const Fl_Font face = fl_face(font);
  const int size = pixel_size(font.size);
  const std::string text = shown_text(lines_of(request.text), font);
  fl_font(face, size);
  int text_w = 0, text_h = 0;
  // With a width of 0, fl_measure measures the lines unwrapped.
  fl_measure(text.c_str(), text_w, text_h, 0);
  // A long line is wrapped at words rather than widening the box past the screen.
  if (const int widest = std::max(scaled(300), Fl::w() / 2); text_w > widest) {
    text_w = widest;
    text_h = 0;
    fl_measure(text.c_str(), text_w, text_h, 0);
  }
  // The box draws its text this far in from either side: it wraps no sooner than measured.
  text_w += 2 * label_inset;
  Fl_Image* image = box_icon(request.icon);
  // The icon's width includes the margin between the icon and the text.
  const int icon_w = image ? image->w() + margin() : 0;

  std::vector<std::string> captions;
  int buttons_w = 0;
  for (int b : request.buttons) {
    captions.push_back(shown_text(button_caption(b), font));
    // Each button adds its gap, so buttons_w ends with one gap more than the row needs.
    buttons_w += button_width(captions.back()) + button_gap();
  }
  const int content_w = std::max(icon_w + text_w, buttons_w);
  const int width = std::max(scaled(260), content_w + 2 * margin());
  const int body_h = std::max(image ? image->h() : 0, text_h);
  // At 96 dpi with 40 pixels of text: 12 + 40 + 12 + 26 + 12 = 102.
  const int height = margin() + body_h + margin() + button_h() + margin();

  // This keeps the dialog from being added to whatever group is open.
  Fl_Group::current(nullptr);
  Fl_Double_Window dialog(width, height);
  const std::string caption = shown_text(request.caption, font);
  dialog.copy_label(caption.c_str());
  int answer = 0;
  std::vector<Choice> choices;
  // The space is reserved for every button plus the close action, so the pointers handed to the
  // callbacks stay valid as choices grows.
  choices.reserve(request.buttons.size() + 1);
  if (image) {
    // The window's constructor opened its group, so the widgets made with new become its children
    // and are deleted with it.
    auto* picture_box = new Fl_Box(margin(), margin(), image->w(), image->h());
    picture_box->image(image);
  }
  auto* message = new Fl_Box(margin() + icon_w, margin(), width - 2 * margin() - icon_w, body_h);
  message->copy_label(text.c_str());
  message->labelfont(face);
  message->labelsize(size);
  message->align(FL_ALIGN_LEFT | FL_ALIGN_INSIDE | FL_ALIGN_TOP | FL_ALIGN_WRAP);
  // Adding back the trailing gap centres the row itself; the row never starts inside the left
  // margin.
  int x = std::max(margin(), (width - buttons_w + button_gap()) / 2);
  Fl_Button* default_button = nullptr;
  int cancel = 0;
  for (std::size_t i = 0; i < request.buttons.size(); ++i) {
    const int b = request.buttons[i];
    const int w = button_width(captions[i]);
    auto* button = new DefaultButton(x, height - margin() - button_h(), w, button_h());
    button->copy_label(captions[i].c_str());
    button->labelfont(face);
    button->labelsize(size);
    choices.push_back({&answer, b});
    button->callback(on_answer, &choices.back());
    if (b == request.default_button) {
      default_button = button;
      // Enter presses the default button.
      button->shortcut(FL_Enter);
    }
    if (b == BUTTON::CANCEL) cancel = b;
    x += w + button_gap();
  }
  dialog.end();
  // Escape or the close box: Cancel when offered, else the only button there is.
  const int on_close = cancel ? cancel : request.buttons.size() == 1 ? request.buttons.front() : 0;
  choices.push_back({&answer, on_close});
  // The window's callback runs on Escape and on the close box.
  dialog.callback(on_answer, &choices.back());
  dialog.position((Fl::w() - width) / 2, (Fl::h() - height) / 2);
  // The wait ends once any choice wrote a nonzero button number.
  run_modal(dialog, [&answer] { return answer != 0; }, request.kind + " \"" + request.caption + "\"", current,
            [default_button] {
              // The default button gets the focus only once the dialog is on the screen.
              if (default_button) default_button->take_focus();
            });
  return answer;
}

}  // namespace rt
