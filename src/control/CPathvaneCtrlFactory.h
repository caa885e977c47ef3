#pragma once

// The class object of the control, "PATHVANE.PathvaneCtrl.2": it creates a
// new CPathvaneCtrl for every request and writes or removes the control's
// registry entries (ClassRegistration.h lists them).

#include "platform/ole/ObjectFactory.h"

#include <cstdint>

namespace pv {

class CPathvaneCtrlFactory final : public ole::ObjectFactory {
public:
    // Recompose on resize (0x1), cannot link inside (0x10), inside-out (0x80),
    // activate when visible (0x100), set client site first (0x20000).
    static constexpr uint32_t kMiscStatus = 0x20191;

    CPathvaneCtrlFactory();

    // Registering writes the type name (IDS_PATHVANE), the module path with the
    // apartment threading model, the toolbox bitmap 1, the status bits, the
    // type library and the version "2.1"; the class is not marked
    // insertable. Unregistering removes the class key and the ProgID key,
    // except for the category marks under the class key.
    ole::Status UpdateRegistry(ole::RegistryTree& tree, ole::Registration action,
                               std::string_view modulePath) override;

protected:
    std::unique_ptr<ole::Unknown> CreateObject() override;
};

} // namespace pv
