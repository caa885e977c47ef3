#pragma once

// The numbers that travel with input messages: key flags of pointer
// messages, virtual-key codes and hit-test codes. The values are the
// platform's, which the product compares against.

#include <cstdint>

namespace pv::ui {

// Key and button state in the flags of pointer messages.
namespace KeyFlag {
enum : uint32_t {
    LeftButton = 0x0001,
    RightButton = 0x0002,
    Shift = 0x0004,
    Control = 0x0008,
};
} // namespace KeyFlag

// Virtual-key codes of key-down and key-up messages. Letters and digits
// are their upper-case ASCII codes ('A', '7').
namespace Vk {
enum : uint32_t {
    Back = 8,
    Tab = 9,
    Return = 13,
    Shift = 16,
    Control = 17,
    Menu = 18, // Alt
    Escape = 27,
    Space = 32,
    PageUp = 33,
    PageDown = 34,
    End = 35,
    Home = 36,
    Left = 37,
    Up = 38,
    Right = 39,
    Down = 40,
    Delete = 46,
    Numpad0 = 0x60,
    Add = 0x6B,      // the keypad's plus
    Subtract = 0x6D, // the keypad's minus
    F1 = 112,        // F2 to F12 follow
    F10 = 121,
    F12 = 123,
    OemPlus = 0xBB,  // the main keyboard's plus (and equals) key
    OemMinus = 0xBD, // the main keyboard's minus key
};
} // namespace Vk

// Where a screen point falls on a window: the answer of the hit test and
// the hit code of set-cursor requests.
namespace HitCode {
enum : uint32_t {
    Nowhere = 0,
    Client = 1,
    Caption = 2,
    GrowBox = 4, // the square between two scroll bars
    HScroll = 6,
    VScroll = 7,
    Left = 10,
    Right = 11,
    Top = 12,
    TopLeft = 13,
    TopRight = 14,
    Bottom = 15,
    BottomLeft = 16,
    BottomRight = 17,
    Border = 18, // a frame that does not size the window
    Close = 20,  // the close box in the caption
};
} // namespace HitCode

// Codes of horizontal and vertical scroll messages. Left and right share
// the values of up and down.
namespace ScrollCode {
enum : uint32_t {
    LineUp = 0,
    LineDown = 1,
    PageUp = 2,
    PageDown = 3,
    ThumbPosition = 4,
    ThumbTrack = 5,
    Top = 6,
    Bottom = 7,
    EndScroll = 8,
    LineLeft = LineUp,
    LineRight = LineDown,
    PageLeft = PageUp,
    PageRight = PageDown,
};
} // namespace ScrollCode

} // namespace pv::ui
