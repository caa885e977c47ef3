#include "model/ModelMgr.h"

#include "model/Shape.h"
#include "model/ViewServices.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/InputCodes.h"

namespace pv {

bool ModelMgr::OnLButtonDown(uint32_t flags, gfx::Point clientPoint) {
    Shape* shape = TopShapeAt(clientPoint);
    if (!shape) {
        ClearSelection();
        return false;
    }
    if (shape->IsSelected()) {
        if (flags & ui::KeyFlag::Shift) {
            selection.Remove(shape);
            shape->Notify(NotifyDeselect, {});
        } else {
            shape->OnLButtonDown(flags, clientPoint);
        }
        return true;
    }
    ClearSelection();
    selection.Add(shape);
    shape->Notify(NotifySelect, {});
    return true;
}

bool ModelMgr::OnLButtonDblClk(uint32_t flags, gfx::Point clientPoint) {
    Shape* shape = TopShapeAt(clientPoint);
    if (!shape)
        return false;
    shape->OnLButtonDblClk(flags, clientPoint);
    return true;
}

bool ModelMgr::OnSetCursor(ui::Window* window, uint32_t hitCode, uint32_t mouseMessage) {
    ui::Window* under = window ? window : view.GetWindow();
    if (!under)
        return false;
    Shape* shape = TopShapeAt(under->ScreenToClient(ui::GetCursorPos()));
    return shape && shape->OnSetCursor(window, hitCode, mouseMessage);
}

bool ModelMgr::OnContextMenu(ui::Window*, gfx::Point clientPoint) {
    Shape* shape = TopShapeAt(clientPoint);
    if (!shape)
        return false;
    selection.Add(shape);
    shape->Notify(NotifySelect, {});
    hiddenWindow.SetTarget(shape);
    if (ui::Window* canvas = view.GetWindow())
        hiddenWindow.ShowShapeMenu(*shape, canvas->ClientToScreen(clientPoint));
    return true;
}

} // namespace pv
