#pragma once

// A window message: what the queue holds and what Window::WindowProc
// decodes into calls of its handlers. The identifiers and the packing of
// the two parameters follow the platform, so a host can send the canvas a
// command as (Msg::Command, command id, 0).

#include "platform/gfx/Geometry.h"
#include "platform/ui/WindowHandle.h"

#include <cstdint>

namespace pv::ui {

namespace Msg {
enum : uint32_t {
    Null = 0x0000,
    Create = 0x0001,         // sent once the window exists; a result of -1 aborts creation
    Destroy = 0x0002,        // the window is being destroyed; its children still exist
    Size = 0x0005,           // lParam: client width and height (16 bits each)
    SetFocus = 0x0007,       // wParam: handle of the window that lost the focus
    KillFocus = 0x0008,      // wParam: handle of the window that gets the focus
    Paint = 0x000F,          // produced when the queue is idle and the update region is not empty
    Close = 0x0010,          // the person asks the window to close (its close box, the desktop)
    Quit = 0x0012,           // never dispatched: GetMessage answers false instead
    EraseBkgnd = 0x0014,     // wParam: gfx::DeviceContext* to erase with; result non-zero = erased
    SetCursor = 0x0020,      // wParam: handle under the pointer; lParam: hit code, mouse message
    ContextMenu = 0x007B,    // wParam: handle clicked; lParam: screen point
    NcHitTest = 0x0084,      // lParam: screen point; result: a HitCode
    NcMouseMove = 0x00A0,    // wParam: hit code; lParam: screen point
    NcLButtonDown = 0x00A1,  // wParam: hit code; lParam: screen point
    NcLButtonUp = 0x00A2,    // wParam: hit code; lParam: screen point
    KeyDown = 0x0100,        // wParam: virtual key
    KeyUp = 0x0101,          // wParam: virtual key
    Char = 0x0102,           // wParam: Unicode code point
    Command = 0x0111,        // wParam: id and notification code; lParam: handle of the control or 0
    HScroll = 0x0114,        // wParam: scroll code (low 32 bits) and position (high 32 bits)
    VScroll = 0x0115,        // as HScroll
    MouseMove = 0x0200,      // wParam: key flags; lParam: client point (signed 16 bits each)
    LButtonDown = 0x0201,    // as MouseMove
    LButtonUp = 0x0202,      // as MouseMove
    LButtonDblClk = 0x0203,  // as MouseMove; only for classes that take double clicks
    RButtonDown = 0x0204,    // as MouseMove
    RButtonUp = 0x0205,      // as MouseMove
    MouseWheel = 0x020A,     // wParam: key flags and wheel delta; lParam: screen point
    MouseHWheel = 0x020E,    // as MouseWheel, for a wheel turned sideways
    CaptureChanged = 0x0215, // lParam: handle of the window that takes the capture, or 0
    DropFiles = 0x0233,      // wParam: the drop (Desktop::TakeDroppedFiles); lParam: client point
    User = 0x0400,           // first identifier free for a window's own messages
};
} // namespace Msg

// Message parameters are 64 bits wide on every target, 32-bit WebAssembly
// included, so that a full scroll position travels beside its code and a
// pointer fits in either.
using WParam = uint64_t;
using LParam = int64_t;

struct Message {
    WindowHandle window;
    uint32_t message = Msg::Null;
    WParam wParam = 0;
    LParam lParam = 0;
    uint32_t time = 0; // milliseconds of the backend's clock
    gfx::Point pt;     // pointer position on the screen when the message was made
};

// Two signed 16-bit coordinates in one parameter, x in the low half. Values
// outside the 16-bit range wrap, as they do on the platform.
constexpr LParam MakePointParam(gfx::Point p) {
    return static_cast<LParam>(static_cast<uint32_t>(static_cast<uint16_t>(p.x)) |
                               (static_cast<uint32_t>(static_cast<uint16_t>(p.y)) << 16));
}
constexpr gfx::Point PointFromParam(LParam param) {
    return {static_cast<int16_t>(static_cast<uint16_t>(param & 0xFFFF)),
            static_cast<int16_t>(static_cast<uint16_t>((param >> 16) & 0xFFFF))};
}

// Two unsigned 16-bit values in one parameter, `low` in the low half.
constexpr WParam MakeParam(uint32_t low, uint32_t high) {
    return (low & 0xFFFF) | ((high & 0xFFFF) << 16);
}
constexpr uint32_t LowOf(WParam param) {
    return static_cast<uint32_t>(param & 0xFFFF);
}
constexpr uint32_t HighOf(WParam param) {
    return static_cast<uint32_t>((param >> 16) & 0xFFFF);
}

// The wParam of a command: id in the low half, notification code in the
// high half (0 for a menu or a host).
constexpr WParam MakeCommandParam(uint32_t id, uint32_t notifyCode = 0) {
    return MakeParam(id, notifyCode);
}

enum class WheelAxis { Vertical, Horizontal };

// One notch of a wheel; a wheel that turns finer reports parts of it.
inline constexpr int32_t kWheelDelta = 120;

// The wParam of a wheel message: the key flags in the low half, the signed
// delta (positive away from the person, or to the right) in the high half.
constexpr WParam MakeWheelParam(uint32_t flags, int32_t delta) {
    return MakeParam(flags, static_cast<uint32_t>(static_cast<uint16_t>(delta)));
}
constexpr int32_t WheelDeltaOf(WParam param) {
    return static_cast<int16_t>(static_cast<uint16_t>(HighOf(param)));
}

// The wParam of a scroll message: the code, and the full 32-bit position
// (thumb codes only) above it.
constexpr WParam MakeScrollParam(uint32_t code, int32_t pos) {
    return static_cast<WParam>(code) | (static_cast<WParam>(static_cast<uint32_t>(pos)) << 32);
}
constexpr uint32_t ScrollCodeOf(WParam param) {
    return static_cast<uint32_t>(param & 0xFFFFFFFF);
}
constexpr int32_t ScrollPosOf(WParam param) {
    return static_cast<int32_t>(static_cast<uint32_t>(param >> 32));
}

} // namespace pv::ui
