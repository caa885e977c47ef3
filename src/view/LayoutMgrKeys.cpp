// The canvas view's keys. Each key runs one of the canvas's commands, as a
// host's command message would, or moves the selection; none works while
// the canvas is read-only. Keys reach the canvas while it has the keyboard
// focus, which a press on it gives it.

#include "view/LayoutMgr.h"

#include "model/ModelMgr.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/InputCodes.h"

#include <array>

namespace pv {

namespace {

enum class Held : uint8_t { Nothing, Shift, Control, ControlShift };

struct CanvasKey {
    uint32_t vk;
    Held held;
    // The command the key runs; 0 for a move of the selection by `move`.
    uint32_t command;
    gfx::Point move;
};

// A step of the arrows is one model unit, five with Shift.
constexpr int32_t kStep = 1;
constexpr int32_t kShiftStep = 5;

constexpr std::array<CanvasKey, 21> kCanvasKeys{{
    {ui::Vk::Left, Held::Nothing, 0, {-kStep, 0}},
    {ui::Vk::Right, Held::Nothing, 0, {kStep, 0}},
    {ui::Vk::Up, Held::Nothing, 0, {0, -kStep}},
    {ui::Vk::Down, Held::Nothing, 0, {0, kStep}},
    {ui::Vk::Left, Held::Shift, 0, {-kShiftStep, 0}},
    {ui::Vk::Right, Held::Shift, 0, {kShiftStep, 0}},
    {ui::Vk::Up, Held::Shift, 0, {0, -kShiftStep}},
    {ui::Vk::Down, Held::Shift, 0, {0, kShiftStep}},
    {ui::Vk::Delete, Held::Nothing, LayoutMgr::ID_DELETE_SELECTED, {}},
    {ui::Vk::Escape, Held::Nothing, LayoutMgr::ID_CLEAR_SELECTION, {}},
    {'C', Held::Control, LayoutMgr::ID_EDIT_COPY, {}},
    {'X', Held::Control, LayoutMgr::ID_EDIT_CUT, {}},
    {'V', Held::Control, LayoutMgr::ID_EDIT_PASTE, {}},
    {'A', Held::Control, LayoutMgr::ID_SELECT_ALL, {}},
    {ui::Vk::OemPlus, Held::Control, LayoutMgr::ID_ZOOM_IN, {}},
    {ui::Vk::Add, Held::Control, LayoutMgr::ID_ZOOM_IN, {}},
    {ui::Vk::OemMinus, Held::Control, LayoutMgr::ID_ZOOM_OUT, {}},
    {ui::Vk::Subtract, Held::Control, LayoutMgr::ID_ZOOM_OUT, {}},
    {'0', Held::Control, LayoutMgr::ID_ZOOM_ACTUAL, {}},
    {ui::Vk::Numpad0, Held::Control, LayoutMgr::ID_ZOOM_ACTUAL, {}},
    // Where plus shares its key with equals, it takes Shift as well.
    {ui::Vk::OemPlus, Held::ControlShift, LayoutMgr::ID_ZOOM_IN, {}},
}};

Held HeldNow() {
    const uint32_t flags = ui::Desktop::Get().KeyFlags();
    const bool shift = (flags & ui::KeyFlag::Shift) != 0;
    const bool control = (flags & ui::KeyFlag::Control) != 0;
    if (control)
        return shift ? Held::ControlShift : Held::Control;
    return shift ? Held::Shift : Held::Nothing;
}

} // namespace

void LayoutMgr::OnKeyDown(uint32_t vk) {
    if (readOnly != 0) {
        ScrollView::OnKeyDown(vk);
        return;
    }
    const Held held = HeldNow();
    for (const CanvasKey& key : kCanvasKeys) {
        if (key.vk != vk || key.held != held)
            continue;
        hoverMark.Hide();
        if (key.command != 0)
            OnCommand(key.command, 0, nullptr);
        else
            modelMgr->MoveSelection(key.move);
        return;
    }
    ScrollView::OnKeyDown(vk);
}

} // namespace pv
