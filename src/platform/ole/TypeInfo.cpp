/*
 * Searches an interface's members in table order, so the first of two equal entries wins. The
 * returned pointer points into the members vector itself.
 */
#include "platform/ole/TypeInfo.h"

#include "platform/ole/NoCase.h"

namespace pv::ole {

const MemberDesc* InterfaceDesc::FindMember(DispId id) const {
    for (const MemberDesc& m : members) {
        if (m.id == id)
            return &m;
    }
    return nullptr;
}

const MemberDesc* InterfaceDesc::FindMember(std::string_view name_) const {
    for (const MemberDesc& m : members) {
        if (EqualNoCase(m.name, name_))
            return &m;
    }
    return nullptr;
}

} // namespace pv::ole
