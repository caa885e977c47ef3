/*
 * Connects a control's window, extent and persisted state to the interfaces a host calls. InitNew,
 * Load and Save differ only in the PropExchange they build; all run the same virtual
 * DoPropExchange, so a property is listed once for all three.
 */
#include "platform/ole/ControlBase.h"

namespace pv::ole {

ControlBase::~ControlBase() {
    Destroy();
}

void* ControlBase::QueryInterface(const Guid& iid) {
    // Each interface is a separate base with its own address, so the cast must come before the
    // conversion to void*.
    if (iid == PersistPropertyBag::IID)
        return static_cast<PersistPropertyBag*>(this);
    if (iid == OleControl::IID)
        return static_cast<OleControl*>(this);
    if (iid == Dispatch::IID)
        return GetDispatch();
    return nullptr;
}

Result ControlBase::CreateControlWindow(ui::Window& parent_, const gfx::Rect& rect) {
    if (IsCreated())
        return E_UNEXPECTED;
    if (!parent_.IsCreated())
        return E_FAIL;
    return Create(&parent_, rect, ui::Style::Child | ui::Style::Visible) ? S_OK : E_FAIL;
}

Result ControlBase::SetObjectRect(const gfx::Rect& rect) {
    if (!IsCreated())
        return E_UNEXPECTED;
    MoveWindow(rect);
    return S_OK;
}

void ControlBase::OnSize(int32_t width, int32_t height) {
    ui::Window::OnSize(width, height);
    // From here on the window's real size replaces a loaded or preset extent, and the next Save
    // writes it.
    extent = {width, height};
}

void ControlBase::DoPropExchange(PropExchange& px) {
    px.Int32(kExtentX, extent.cx);
    px.Int32(kExtentY, extent.cy);
}

Result ControlBase::InitNew() {
    PropExchange px = PropExchange::Resetting();
    DoPropExchange(px);
    SetModifiedFlag(Modified::No);
    return S_OK;
}

Result ControlBase::Load(const PropertyBag& bag) {
    PropExchange px = PropExchange::Loading(bag);
    DoPropExchange(px);
    // Cleared after the exchange, so a flag set while properties load does not survive.
    SetModifiedFlag(Modified::No);
    return S_OK;
}

Result ControlBase::Save(PropertyBag& bag, ClearModified clear) {
    PropExchange px = PropExchange::Saving(bag);
    DoPropExchange(px);
    if (clear == ClearModified::Yes)
        SetModifiedFlag(Modified::No);
    return S_OK;
}

} // namespace pv::ole
