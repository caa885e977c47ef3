/*
 * Registers the property page's class and creates page objects, each owning its own editor
 * container.
 */
#include "control/CPathvanePropPageFactory.h"

#include "platform/ole/ClassRegistration.h"
#include "platform/ui/Resources.h"
#include "resources/ResourceIds.h"

namespace pv {

void* CPathvanePropPageObject::QueryInterface(const ole::Guid& iid) {
    // Answers only its own IID; a caller asking for another interface gets null.
    return iid == IID ? this : nullptr;
}

CPathvanePropPageFactory::CPathvanePropPageFactory()
    : ole::ObjectFactory(CPathvanePropPage::kClassId, CPathvanePropPage::kProgId) {}

ole::Status CPathvanePropPageFactory::UpdateRegistry(ole::RegistryTree& tree,
                                                     ole::Registration action,
                                                     std::string_view modulePath) {
    // The empty argument takes the ProgID's place: registering writes none, so there is none to
    // remove.
    if (action == ole::Registration::Unregister)
        return ole::UnregisterClassKeys(tree, ClassId(), {});
    return ole::RegisterClassKeys(tree, {ClassId(), {}, ui::LoadResourceText(IDS_PATHVANE_PPG), {}},
                                  modulePath);
}

// A new object each time, so two hosts never share a canvas.
std::unique_ptr<ole::Unknown> CPathvanePropPageFactory::CreateObject() {
    return std::make_unique<CPathvanePropPageObject>();
}

} // namespace pv
