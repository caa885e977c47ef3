#pragma once

// Type information as data: the members of a dispatch interface with their
// dispatch ids, kinds and types. A control describes its interfaces with
// these tables; the dispatch mechanism and the type library read them.

#include "platform/ole/Guid.h"
#include "platform/ole/Variant.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pv::ole {

using DispId = int32_t;

// The standard dispatch id of a control's about box.
inline constexpr DispId DISPID_ABOUTBOX = -552;

enum class MemberKind { Property, Method };

struct MemberDesc {
    std::string name;
    DispId id = 0;
    MemberKind kind = MemberKind::Property;
    // A property's type; a method's result type (Empty when it returns nothing).
    VarType type = VarType::Empty;
    // A method's parameters in order; a property has none.
    std::vector<VarType> params;
};

struct InterfaceDesc {
    std::string name;
    Guid iid;
    std::string helpString;
    std::vector<MemberDesc> members;

    // The member with this dispatch id; nullptr when there is none.
    const MemberDesc* FindMember(DispId id) const;
    // The member with this name in any case; nullptr when there is none.
    const MemberDesc* FindMember(std::string_view name_) const;
};

} // namespace pv::ole
