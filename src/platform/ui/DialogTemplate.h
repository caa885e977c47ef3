#pragma once

// A dialog resource as data: the dialog's window style, caption, size and
// font, and its controls in tab order. Positions and sizes are dialog
// units (DialogUnits converts them with the template's font).

#include "platform/ui/Style.h"

#include <cstdint>
#include <string>
#include <vector>

namespace pv::ui {

// The id of controls that nothing refers to (labels).
inline constexpr int32_t IDC_STATIC = -1;

// Position and size in dialog units.
struct DialogRect {
    int32_t x = 0;
    int32_t y = 0;
    int32_t cx = 0;
    int32_t cy = 0;
};

enum class ControlKind { Static, Button, Edit, ComboBox };

// Options of controls. Each kind reads only its own.
enum class ControlStyle : uint32_t {
    None = 0,
    TabStop = 1u << 0, // Tab stops here
    Group = 1u << 1,   // starts a group of controls
    // Static: one line, vertically centred (else the text wraps at words
    // from the top).
    CenterVertically = 1u << 2,
    // Button: the dialog's default button (Enter presses it).
    DefaultButton = 1u << 3,
    // Edit: a one-pixel frame.
    Border = 1u << 4,
    // Edit: the text may grow wider than the box and scrolls; without it
    // typing stops at the box's right edge.
    AutoHScroll = 1u << 5,
    // ComboBox: the open list gets a vertical scroll bar when its items do
    // not fit.
    VScroll = 1u << 6,
};

constexpr ControlStyle operator|(ControlStyle a, ControlStyle b) {
    return static_cast<ControlStyle>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
constexpr bool Has(ControlStyle set, ControlStyle bit) {
    return (static_cast<uint32_t>(set) & static_cast<uint32_t>(bit)) != 0;
}

struct ControlTemplate {
    ControlKind kind = ControlKind::Static;
    int32_t id = IDC_STATIC;
    std::string text;
    DialogRect rect;
    ControlStyle style = ControlStyle::None;
};

struct DialogTemplate {
    uint32_t id = 0;
    // Popup | Caption | ModalFrame for a modal dialog, Child for one that
    // lives inside another window.
    Style style = Style::Popup | Style::Caption | Style::ModalFrame;
    DialogRect rect;
    std::string caption;
    std::string fontFace = "MS Sans Serif";
    int32_t pointSize = 8;
    std::vector<ControlTemplate> controls;
};

} // namespace pv::ui
