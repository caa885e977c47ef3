/*
 * Passes the control's class id and ProgID to the base factory, which gives them back to the
 * registry code, and makes a new control for each request. Registry changes go into the tree the
 * caller hands in.
 */
#include "control/CPathvaneCtrlFactory.h"

#include "control/CPathvaneApp.h"
#include "control/CPathvaneCtrl.h"
#include "control/PathvaneTypeLib.h"
#include "platform/ole/ClassRegistration.h"
#include "platform/ui/Resources.h"
#include "resources/ResourceIds.h"

namespace pv {

CPathvaneCtrlFactory::CPathvaneCtrlFactory()
    : ole::ObjectFactory(CPathvaneCtrl::kClassId, CPathvaneCtrl::kProgId) {}

ole::Status CPathvaneCtrlFactory::UpdateRegistry(ole::RegistryTree& tree, ole::Registration action,
                                                 std::string_view modulePath) {
    // Removal needs only the two ids, so it returns before the type name is loaded.
    if (action == ole::Registration::Unregister)
        return ole::UnregisterClassKeys(tree, ClassId(), ProgId());
    // Filled by position, so the order must follow the struct's fields.
    const ole::ControlRegistration reg{
        {ClassId(), ProgId(), ui::LoadResourceText(IDS_PATHVANE), "Apartment"},
        static_cast<int>(IDB_PATHVANE),
        kMiscStatus,
        kPathvaneTypeLibId,
        CPathvaneApp::kVersionMajor,
        CPathvaneApp::kVersionMinor,
    };
    return ole::RegisterControlKeys(tree, reg, modulePath);
}

std::unique_ptr<ole::Unknown> CPathvaneCtrlFactory::CreateObject() {
    return std::make_unique<CPathvaneCtrl>();
}

} // namespace pv
