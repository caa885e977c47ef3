#pragma once

// The base of a control object: persistence of its state through one
// property exchange, the modified flag that tells the host about unsaved
// changes, the extent, and the interfaces a host asks for. A control
// supplies its exchange and its scripting interface:
//
//     void DoPropExchange(PropExchange& px) override {
//         px.ExchangeVersion(MakeVersion(2, 1));
//         ControlBase::DoPropExchange(px);
//         px.Text("schema", schema);
//     }

#include "platform/gfx/Geometry.h"
#include "platform/ole/ComponentObject.h"
#include "platform/ole/Dispatch.h"
#include "platform/ole/PersistPropertyBag.h"
#include "platform/ole/PropExchange.h"

#include <vector>

namespace pv::ole {

enum class Modified { No, Yes };

class ControlBase : public ComponentObject, public PersistPropertyBag {
public:
    // The base properties: the extent in pixels, under these names.
    static constexpr std::string_view kExtentX = "_ExtentX";
    static constexpr std::string_view kExtentY = "_ExtentY";

    // PersistPropertyBag and Dispatch (when the control has one); nullptr
    // for anything else.
    void* QueryInterface(const Guid& iid) override;

    // A reset through the exchange, which leaves properties without defaults
    // as they are.
    Result InitNew() override;
    Result Load(const PropertyBag& bag) override;
    Result Save(PropertyBag& bag, ClearModified clear) override;
    bool IsModified() const override { return modified_; }

    void SetModifiedFlag(Modified modified = Modified::Yes) {
        modified_ = modified == Modified::Yes;
    }

    // The size the host gives the control; 0 x 0 until it gives one.
    gfx::Size Extent() const { return extent_; }
    void SetExtent(gfx::Size extent) { extent_ = extent; }

    // The class identifiers of the property pages its Properties verb shows.
    virtual std::vector<Guid> PropertyPages() const { return {}; }

protected:
    // Exchanges the base properties; a control's exchange calls it after the
    // version and before its own properties.
    virtual void DoPropExchange(PropExchange& px);
    // The control's scripting interface; nullptr when it has none.
    virtual Dispatch* GetDispatch() { return nullptr; }

private:
    bool modified_ = false;
    gfx::Size extent_;
};

} // namespace pv::ole
