// The runtime's numbers for window properties, control types, message-box
// buttons and icons, dialog flags and cursors. Numbers the runtime fixes are
// kept; the others are this module's own (properties from 7E00h upwards).
#pragma once

#include <string_view>

namespace rt {

namespace PROP {
// Numbers of the runtime.
constexpr int Text = 0x7C00;
constexpr int Type = 0x7C01;
constexpr int FontName = 0x7C10;
constexpr int Hlp = 0x7C66;
constexpr int Msg = 0x7C73;
constexpr int Format = 0x7C85;
constexpr int Tip = 0x7CA0;
constexpr int NextField = 0x7D0B;
constexpr int CharSet = 0x7A39;
constexpr int ColorDialogHook = 0x7A30;
constexpr int FileDialogHook = 0x7A31;
constexpr int FontDialogHook = 0x7A32;
constexpr int PrinterDialogHook = 0x7A33;
constexpr int HaltHook = 0x7A34;
constexpr int MessageHook = 0x7A35;
constexpr int StopHook = 0x7A36;

// This module's own numbers.
constexpr int Value = 0x7E00;        // a control's current value (text of its USE variable)
constexpr int Hide = 0x7E01;         // 1 = hidden
constexpr int Disable = 0x7E02;      // 1 = disabled
constexpr int Xpos = 0x7E03;
constexpr int Ypos = 0x7E04;
constexpr int Width = 0x7E05;
constexpr int Height = 0x7E06;
constexpr int Icon = 0x7E07;
constexpr int IconList = 0x7E08;     // indexed by icon number: file name of a list icon
constexpr int FontSize = 0x7E09;
constexpr int FontColor = 0x7E0A;
constexpr int FontStyle = 0x7E0B;
constexpr int FontCharSet = 0x7E0C;
constexpr int Color = 0x7E0D;        // background / fill colour
constexpr int Req = 0x7E0E;          // entry must not be left blank
constexpr int Touched = 0x7E0F;
constexpr int Selected = 0x7E10;     // list: the selected row (1-based, 0 = none); sheet: the tab
constexpr int Timer = 0x7E11;        // window timer in hundredths, 0 = off
constexpr int TrueValue = 0x7E12;    // check box
constexpr int FalseValue = 0x7E13;   // check box
constexpr int RadioValue = 0x7E14;   // value a radio gives its option box
constexpr int Pixels = 0x7E15;       // window: 1 = positions in pixels
constexpr int LineWidth = 0x7E16;
constexpr int Parent = 0x7E17;
constexpr int MinWidth = 0x7E18;
constexpr int MinHeight = 0x7E19;
constexpr int Cursor = 0x7E1A;
constexpr int StatusText = 0x7E1B;   // window, indexed by zone (1-based)
constexpr int Handle = 0x7E1C;       // window: an identifier for the desktop
constexpr int DDETimeOut = 0x7E1D;   // system target, hundredths
constexpr int HelpFile = 0x7E1E;     // system target
constexpr int Imm = 0x7E1F;          // entry: new selection on every keystroke
constexpr int MouseDownRow = 0x7E20; // list
constexpr int MouseDownField = 0x7E21;
constexpr int Default = 0x7E22;      // button answering Enter
constexpr int Std = 0x7E23;          // button role: 1 = cancel; menu item, toolbar button: a standard command
constexpr int From = 0x7E24;         // list, combo: "a|b|c" item texts when no queue is bound
constexpr int Items = 0x7E25;        // list: number of rows (read only)
constexpr int Edit = 0x7E26;         // list, indexed by column: field number of the edit-in-place control
constexpr int ColumnHeader = 0x7E27; // list, indexed by column: its header in the Format
constexpr int ColumnPicture = 0x7E28;// list, indexed by column: its picture in the Format
constexpr int Modal = 0x7E29;        // window: 1 = modal
constexpr int Procedure = 0x7E2A;    // window: name of the procedure that opened it
constexpr int Thread = 0x7E2B;       // window: thread number (read only)
constexpr int MdiChild = 0x7E2C;     // window: 1 = child of the application frame
constexpr int Active = 0x7E2D;       // window: 1 = open and taking events (read only)
constexpr int Alrt = 0x7E2E;         // indexed: alert key codes of a window or control
constexpr int PageNo = 0x7E2F;       // report string: 1 = shows the page number through its picture
constexpr int Key = 0x7E30;          // button, toolbar button: the key code that presses it
}  // namespace PROP

// PROP::Std values of menu items and toolbar buttons that act on the control the user acted on
// last in the active window (an entry, a text box or a combo) without reaching the program.
namespace CLIPBOARD_COMMAND {
constexpr int Cut = 0x104;
constexpr int Copy = 0x105;
constexpr int Paste = 0x106;
}  // namespace CLIPBOARD_COMMAND

// Control type numbers (the Type property). Numbers for kinds the runtime's
// tables do not name are this module's own. A struct rather than a namespace, so that
// CREATE::entry and the file statement CREATE(file) can both be spelt as the runtime spells them.
struct CREATE {
static constexpr int sstring = 1;  // string showing a variable through a picture
static constexpr int string = 2;
static constexpr int image = 3;
static constexpr int region = 4;
static constexpr int line = 5;
static constexpr int box = 6;
static constexpr int ellipse = 7;
static constexpr int entry = 8;
static constexpr int button = 9;
static constexpr int prompt = 10;
static constexpr int option = 11;
static constexpr int check = 12;
static constexpr int group = 13;
static constexpr int list = 14;
static constexpr int combo = 15;
static constexpr int spin = 16;
static constexpr int text = 17;
static constexpr int menu = 19;
static constexpr int item = 20;
static constexpr int radio = 21;
static constexpr int menubar = 22;
static constexpr int toolbar = 23;
static constexpr int application = 24;
static constexpr int window = 25;
static constexpr int report = 26;
static constexpr int header = 27;  // report bands: page header,
static constexpr int footer = 28;  // page footer
static constexpr int detail = 31;  // and detail
static constexpr int droplist = 33;
static constexpr int dropcombo = 34;
static constexpr int progress = 35;
static constexpr int sheet = 36;
static constexpr int tab = 38;
};

// Message-box buttons: values 1 to 128, combined by adding.
namespace BUTTON {
constexpr int OK = 1;
constexpr int YES = 2;
constexpr int NO = 4;
constexpr int ABORT = 8;
constexpr int RETRY = 16;
constexpr int IGNORE = 32;
constexpr int CANCEL = 64;
constexpr int HELP = 128;
}  // namespace BUTTON

// Standard icons in the runtime's 4-byte text form: FFh, 01h, then the
// 16-bit resource number, low byte first.
namespace ICON {
constexpr std::string_view None{""};
constexpr std::string_view Application{"\xFF\x01\x00\x7F", 4};  // 32512
constexpr std::string_view Hand{"\xFF\x01\x01\x7F", 4};         // 32513, the stop icon
constexpr std::string_view Question{"\xFF\x01\x02\x7F", 4};     // 32514
constexpr std::string_view Exclamation{"\xFF\x01\x03\x7F", 4};  // 32515
constexpr std::string_view Asterisk{"\xFF\x01\x04\x7F", 4};     // 32516, information
constexpr std::string_view WinLogo{"\xFF\x01\x05\x7F", 4};      // 32517, the system icon
}  // namespace ICON

// FILEDIALOG flags.
namespace FileDialogFlag {
constexpr int Save = 1;
constexpr int KeepDir = 2;    // without it the chosen file's directory becomes current
constexpr int LongName = 0x10;
constexpr int Directory = 0x20;  // choose a directory instead of a file
}  // namespace FileDialogFlag

namespace CURSOR {
constexpr std::string_view Arrow{"\xFF\x02\x00\x7F", 4};
constexpr std::string_view Wait{"\xFF\x02\x02\x7F", 4};
}  // namespace CURSOR

}  // namespace rt
