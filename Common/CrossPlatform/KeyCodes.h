// The platform's virtual-key codes that the editor's keys arrive as (wParam of a key-down
// message; the same numbers in both backends). Letters and digits are their upper-case
// character codes ('A', '0').
#pragma once

namespace vd::vk {

constexpr int kBackspace = 8;
constexpr int kTab = 9;
constexpr int kReturn = 13;
constexpr int kShift = 16;
constexpr int kControl = 17;
constexpr int kAlt = 18;
constexpr int kEscape = 27;
constexpr int kSpace = 32;
constexpr int kPageUp = 33;
constexpr int kPageDown = 34;
constexpr int kEnd = 35;
constexpr int kHome = 36;
constexpr int kLeft = 37;
constexpr int kUp = 38;
constexpr int kRight = 39;
constexpr int kDown = 40;
constexpr int kInsert = 45;
constexpr int kDelete = 46;
constexpr int kF1 = 112;  // F2 ... F12 follow in order
constexpr int kNumpad0 = 96;  // Numpad1 ... Numpad9 follow in order
constexpr int kMultiply = 106;   // numeric keypad *
constexpr int kAdd = 107;        // numeric keypad +
constexpr int kSeparator = 108;  // numeric keypad separator
constexpr int kSubtract = 109;   // numeric keypad -
constexpr int kPlus = 187;       // the main keyboard's =/+ key
constexpr int kComma = 188;      // the main keyboard's ,/< key
constexpr int kMinus = 189;      // the main keyboard's -/_ key
constexpr int kPeriod = 190;     // the main keyboard's ./> key
constexpr int kTilde = 192;      // the main keyboard's `/~ key

}  // namespace vd::vk
