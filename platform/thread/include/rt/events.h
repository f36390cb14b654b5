// The runtime's event numbers, posted to a thread's queue and taken by its event loop.
#pragma once

namespace rt::EVENT {

// Field events: about one control.
inline constexpr int Accepted = 0x01;
inline constexpr int NewSelection = 0x02;
inline constexpr int ScrollUp = 0x03;
inline constexpr int ScrollDown = 0x04;
inline constexpr int PageUp = 0x05;
inline constexpr int PageDown = 0x06;
inline constexpr int ScrollTop = 0x07;
inline constexpr int ScrollBottom = 0x08;
inline constexpr int Locate = 0x09;
inline constexpr int MouseDown = 0x0A;
inline constexpr int MouseUp = 0x0B;
inline constexpr int AlertKey = 0x10;
inline constexpr int PreAlertKey = 0x11;
inline constexpr int Rejected = 0x1B;
inline constexpr int Selected = 0x101;

// Window events: about the window as a whole.
inline constexpr int CloseWindow = 0x201;
inline constexpr int CloseDown = 0x202;
inline constexpr int OpenWindow = 0x203;
inline constexpr int OpenFailed = 0x204;
inline constexpr int LoseFocus = 0x205;
inline constexpr int GainFocus = 0x206;
inline constexpr int Timer = 0x20B;
inline constexpr int Completed = 0x225;
inline constexpr int Moved = 0x230;
inline constexpr int Sized = 0x231;
inline constexpr int Restored = 0x232;
inline constexpr int Maximized = 0x233;
inline constexpr int Iconized = 0x234;

// First number free for a program's own events (User + 2 is 1026).
inline constexpr int User = 0x400;

}  // namespace rt::EVENT
