#pragma once

// The class object of the property page, "PATHVANE.PathvanePropPage.1", and
// the object it creates for a host that shows the control's Properties: a
// fresh editor container with its own empty canvas, which the host places
// in a property frame (ui::PropertyFrame).

#include "control/CPathvanePropPage.h"
#include "platform/ole/ComponentObject.h"
#include "platform/ole/ObjectFactory.h"

namespace pv {

class CPathvanePropPageObject final : public ole::ComponentObject {
public:
    static constexpr ole::Guid IID = "{49091B8F-D7D2-4544-82C7-2AA68471D7EA}"_guid;

    void* QueryInterface(const ole::Guid& iid) override;

    // The page; its window exists while a property frame shows it.
    CPathvanePropPage& Page() { return page; }

private:
    CPathvanePropPage page;
};

class CPathvanePropPageFactory final : public ole::ObjectFactory {
public:
    CPathvanePropPageFactory();

    // Registering writes the class key with the type name (IDS_PATHVANE_PPG) and
    // the module path, with no threading model and without the page's
    // ProgID. Unregistering removes the class key.
    ole::Status UpdateRegistry(ole::RegistryTree& tree, ole::Registration action,
                               std::string_view modulePath) override;

protected:
    std::unique_ptr<ole::Unknown> CreateObject() override;
};

} // namespace pv
