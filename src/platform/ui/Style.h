#pragma once

// Window style bits. The values are the framework's, so a style the product
// states as a number (the canvas view's 0x50340000) reads as the same bits
// here. The low 16 bits are left to each kind of window (controls keep their
// own options there); Window itself never reads them.

#include <cstdint>

namespace pv::ui {

enum class Style : uint32_t {
    None = 0,
    Popup = 0x80000000,        // a top-level window with an owner (menus, dialogs)
    Child = 0x40000000,        // lives in its parent's client area
    Visible = 0x10000000,      // shown (a hidden parent still hides it)
    Disabled = 0x08000000,     // takes no pointer or keyboard input
    Border = 0x00800000,       // a one-pixel frame
    ModalFrame = 0x00400000,   // a three-pixel dialog frame
    Caption = 0x00C00000,      // a title bar inside a dialog frame (Border | ModalFrame)
    VScroll = 0x00200000,      // a vertical scroll bar at the right of the client area
    HScroll = 0x00100000,      // a horizontal scroll bar below the client area
    SysMenu = 0x00080000,      // with Caption: a close box at the caption's right end
    SizingBorder = 0x00040000, // a four-pixel sizing frame
};

constexpr Style operator|(Style a, Style b) {
    return static_cast<Style>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
constexpr Style operator&(Style a, Style b) {
    return static_cast<Style>(static_cast<uint32_t>(a) & static_cast<uint32_t>(b));
}
constexpr Style operator~(Style a) {
    return static_cast<Style>(~static_cast<uint32_t>(a));
}
constexpr Style& operator|=(Style& a, Style b) {
    return a = a | b;
}
constexpr Style& operator&=(Style& a, Style b) {
    return a = a & b;
}
// True when every bit of `bits` is set in `set`.
constexpr bool Has(Style set, Style bits) {
    return (set & bits) == bits && bits != Style::None;
}

// The style for a value written in the framework's numbers, such as the
// canvas view's 0x50340000 (child, visible, both scroll bars, sizing
// border). Every bit is kept, the class-specific low word included.
constexpr Style StyleFromBits(uint32_t bits) {
    return static_cast<Style>(bits);
}
constexpr uint32_t BitsOf(Style s) {
    return static_cast<uint32_t>(s);
}

} // namespace pv::ui
