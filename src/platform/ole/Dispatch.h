#pragma once

// The scripting interface of an object: properties read and written and
// methods called by dispatch id or by name, with Variant values. Hosts hold
// a Dispatch; objects implement it, usually with a DispatchMap.

#include "platform/ole/Guid.h"
#include "platform/ole/Result.h"
#include "platform/ole/TypeInfo.h"
#include "platform/ole/Variant.h"

#include <span>
#include <string_view>

namespace pv::ole {

enum class InvokeKind { Method, PropertyGet, PropertyPut };

class Dispatch {
public:
    static constexpr Guid IID = "{0EF701E2-0A3E-4F3C-B670-96DC2451FC53}"_guid;

    virtual const InterfaceDesc& TypeInfo() const = 0;

    // The dispatch id of a member named in any case; DISP_E_UNKNOWNNAME when
    // the interface has no such member.
    virtual Result IdOfName(std::string_view name, DispId& id) const = 0;

    // Reads a property (no arguments, the value in *result), writes one (one
    // argument of the property's type) or calls a method (its arguments in
    // order; *result receives its value when result is not null). Arguments
    // are converted to the member's types as ChangeType does. Failures:
    // DISP_E_MEMBERNOTFOUND for an unknown id or a kind the member does not
    // have, DISP_E_BADPARAMCOUNT for a wrong number of arguments,
    // DISP_E_TYPEMISMATCH for an argument that does not convert,
    // DISP_E_OVERFLOW for an integer outside the range of the member's type,
    // E_POINTER for a property read without a place for the value.
    virtual Result Invoke(DispId id, InvokeKind kind, std::span<const Variant> args,
                          Variant* result) = 0;

    // Shorthands for hosts; a name is resolved first with IdOfName.
    Result Get(DispId id, Variant& value);
    Result Get(std::string_view name, Variant& value);
    Result Put(DispId id, const Variant& value);
    Result Put(std::string_view name, const Variant& value);
    Result Call(DispId id, std::span<const Variant> args = {}, Variant* result = nullptr);
    Result Call(std::string_view name, std::span<const Variant> args = {},
                Variant* result = nullptr);

protected:
    ~Dispatch() = default;
};

} // namespace pv::ole
