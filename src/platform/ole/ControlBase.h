#pragma once

// The base of a control object: its window, persistence of its state
// through one property exchange, the modified flag that tells the host about
// unsaved changes, the extent, and the interfaces a host asks for.
//
// The control is a window: the host creates it in a window of its own
// (OleControl), and the control builds its content in OnCreate and lays it
// out in OnSize, calling the base handler first, which keeps the extent. It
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
#include "platform/ole/OleControl.h"
#include "platform/ole/PersistPropertyBag.h"
#include "platform/ole/PropExchange.h"
#include "platform/ui/Window.h"

#include <vector>

namespace pv::ole {

enum class Modified { No, Yes };

class ControlBase : public ComponentObject,
                    public PersistPropertyBag,
                    public OleControl,
                    public ui::Window {
public:
    // Destroys the window while the control's parts are still alive.
    ~ControlBase() override;

    // The base properties: the extent in pixels, under these names.
    static constexpr std::string_view kExtentX = "_ExtentX";
    static constexpr std::string_view kExtentY = "_ExtentY";

    // PersistPropertyBag, OleControl and Dispatch (when the control has
    // one); nullptr for anything else.
    void* QueryInterface(const Guid& iid) override;

    // A reset through the exchange, which leaves properties without defaults
    // as they are.
    Result InitNew() override;
    Result Load(const PropertyBag& bag) override;
    Result Save(PropertyBag& bag, ClearModified clear) override;
    bool IsModified() const override { return modified; }

    void SetModifiedFlag(Modified modified_ = Modified::Yes) {
        modified = modified_ == Modified::Yes;
    }

    Result CreateControlWindow(ui::Window& parent_, const gfx::Rect& rect) override;
    Result SetObjectRect(const gfx::Rect& rect) override;
    ui::Window* ControlWindow() override { return IsCreated() ? this : nullptr; }

    // The size the host gives the control: its window's size while the
    // window exists, else the persisted one (0 x 0 until it is given).
    gfx::Size Extent() const { return extent; }
    void SetExtent(gfx::Size extent_) { extent = extent_; }

    // The class identifiers of the property pages its Properties verb shows.
    virtual std::vector<Guid> PropertyPages() const { return {}; }

protected:
    // Exchanges the base properties; a control's exchange calls it after the
    // version and before its own properties.
    virtual void DoPropExchange(PropExchange& px);
    // The control's scripting interface; nullptr when it has none.
    virtual Dispatch* GetDispatch() { return nullptr; }

    // Keeps the extent; a control's override calls it first.
    void OnSize(int32_t width, int32_t height) override;

private:
    bool modified = false;
    gfx::Size extent;
};

} // namespace pv::ole
