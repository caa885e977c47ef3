/*
 * Builds the description of the control's type library once, on the first call, and hands every
 * caller a reference to that one object, whose interface entries point to CPathvaneCtrl's
 * descriptions.
 */
#include "control/PathvaneTypeLib.h"

#include "control/CPathvaneCtrl.h"

namespace pv {

const ole::TypeLibDesc& PathvaneTypeLib() {
    static const ole::TypeLibDesc lib{
        "PATHVANELib",
        kPathvaneTypeLibId,
        "Pathvane ActiveX Control module",
        "Pathvane.hlp",
        1,
        0,
        {&CPathvaneCtrl::DispatchInterface(), &CPathvaneCtrl::EventInterface()},
        {{"Pathvane", CPathvaneCtrl::kClassId, "Pathvane Control",
          &CPathvaneCtrl::DispatchInterface(), &CPathvaneCtrl::EventInterface(), true, true}},
    };
    return lib;
}

} // namespace pv
