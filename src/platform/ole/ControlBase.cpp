#include "platform/ole/ControlBase.h"

namespace pv::ole {

void* ControlBase::QueryInterface(const Guid& iid) {
    if (iid == PersistPropertyBag::IID)
        return static_cast<PersistPropertyBag*>(this);
    if (iid == Dispatch::IID)
        return GetDispatch();
    return nullptr;
}

void ControlBase::DoPropExchange(PropExchange& px) {
    px.Int32(kExtentX, extent_.cx);
    px.Int32(kExtentY, extent_.cy);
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
