// The canvas view's keys, in one table: each runs one of the canvas's
// commands as a host's command message would, moves the selection, or
// takes an edit back or makes it again. None works while the canvas is
// read-only. Keys reach the canvas while it has the keyboard focus, which a
// press on it gives it; each key is one gesture, so one step of the edit
// history.

#include "view/LayoutMgr.h"

#include "model/ModelMgr.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/InputCodes.h"
#include "platform/ui/Message.h"

namespace pv {

namespace {

// A key of the canvas, with exactly the modifiers (Shift, Control) held.
struct CanvasKey {
    uint32_t vk;
    uint32_t modifiers;
    void (*run)(LayoutMgr& view);
};

constexpr uint32_t kShift = ui::KeyFlag::Shift;
constexpr uint32_t kControl = ui::KeyFlag::Control;
constexpr uint32_t kModifiers = kShift | kControl;

template <uint32_t command> void Run(LayoutMgr& view) {
    view.Send(ui::Msg::Command, ui::MakeCommandParam(command));
}

// A step of the arrows is one model unit, five with Shift.
template <int32_t dx, int32_t dy> void Move(LayoutMgr& view) {
    view.GetModelMgr().MoveSelection({dx, dy});
}

void Undo(LayoutMgr& view) {
    view.GetHistory().Undo();
}

void Redo(LayoutMgr& view) {
    view.GetHistory().Redo();
}

constexpr CanvasKey kCanvasKeys[] = {
    {ui::Vk::Left, 0, Move<-1, 0>},
    {ui::Vk::Right, 0, Move<1, 0>},
    {ui::Vk::Up, 0, Move<0, -1>},
    {ui::Vk::Down, 0, Move<0, 1>},
    {ui::Vk::Left, kShift, Move<-5, 0>},
    {ui::Vk::Right, kShift, Move<5, 0>},
    {ui::Vk::Up, kShift, Move<0, -5>},
    {ui::Vk::Down, kShift, Move<0, 5>},
    {ui::Vk::Delete, 0, Run<LayoutMgr::ID_DELETE_SELECTED>},
    {ui::Vk::Escape, 0, Run<LayoutMgr::ID_CLEAR_SELECTION>},
    {'C', kControl, Run<LayoutMgr::ID_EDIT_COPY>},
    {'X', kControl, Run<LayoutMgr::ID_EDIT_CUT>},
    {'V', kControl, Run<LayoutMgr::ID_EDIT_PASTE>},
    {'A', kControl, Run<LayoutMgr::ID_SELECT_ALL>},
    {'Z', kControl, Undo},
    {'Y', kControl, Redo},
    {'Z', kModifiers, Redo},
    {ui::Vk::OemPlus, kControl, Run<LayoutMgr::ID_ZOOM_IN>},
    // Where plus shares its key with equals, it takes Shift as well.
    {ui::Vk::OemPlus, kModifiers, Run<LayoutMgr::ID_ZOOM_IN>},
    {ui::Vk::Add, kControl, Run<LayoutMgr::ID_ZOOM_IN>},
    {ui::Vk::OemMinus, kControl, Run<LayoutMgr::ID_ZOOM_OUT>},
    {ui::Vk::Subtract, kControl, Run<LayoutMgr::ID_ZOOM_OUT>},
    {'0', kControl, Run<LayoutMgr::ID_ZOOM_ACTUAL>},
    {ui::Vk::Numpad0, kControl, Run<LayoutMgr::ID_ZOOM_ACTUAL>},
};

} // namespace

void LayoutMgr::OnKeyDown(uint32_t vk) {
    const uint32_t modifiers = ui::Desktop::Get().KeyFlags() & kModifiers;
    for (const CanvasKey& key : kCanvasKeys) {
        if (readOnly == 0 && key.vk == vk && key.modifiers == modifiers) {
            hoverMark.Hide();
            key.run(*this);
            return;
        }
    }
    ScrollView::OnKeyDown(vk);
}

} // namespace pv
