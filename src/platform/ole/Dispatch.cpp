/*
 * Expresses the host shorthands through the two virtual calls IdOfName and Invoke. Overloads
 * taking a name resolve it and pass on to the overload taking an id, which picks the InvokeKind
 * and shapes the arguments.
 */
#include "platform/ole/Dispatch.h"

namespace pv::ole {

Result Dispatch::Get(DispId id, Variant& value) {
    return Invoke(id, InvokeKind::PropertyGet, {}, &value);
}

Result Dispatch::Get(std::string_view name, Variant& value) {
    DispId id = 0;
    Result r = IdOfName(name, id);
    // A failed lookup returns before Invoke, so the placeholder id 0 is not used.
    return Failed(r) ? r : Get(id, value);
}

Result Dispatch::Put(DispId id, const Variant& value) {
    // The span covers the caller's value itself, as the single argument.
    return Invoke(id, InvokeKind::PropertyPut, {&value, 1}, nullptr);
}

Result Dispatch::Put(std::string_view name, const Variant& value) {
    DispId id = 0;
    Result r = IdOfName(name, id);
    return Failed(r) ? r : Put(id, value);
}

Result Dispatch::Call(DispId id, std::span<const Variant> args, Variant* result) {
    return Invoke(id, InvokeKind::Method, args, result);
}

Result Dispatch::Call(std::string_view name, std::span<const Variant> args, Variant* result) {
    DispId id = 0;
    Result r = IdOfName(name, id);
    return Failed(r) ? r : Call(id, args, result);
}

} // namespace pv::ole
