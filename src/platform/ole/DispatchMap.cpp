/*
 * Implements Dispatch from a description of the members and a table of handlers bound by id.
 * Invoke finds both for an id, checks the kind of access, converts the arguments to the described
 * types and only then runs the handler. Members have to be bound before hosts can reach them.
 */
#include "platform/ole/DispatchMap.h"

#include <cassert>
#include <new>
#include <vector>

namespace pv::ole {

void DispatchMap::BindProperty(DispId id, Getter get, Putter put) {
    // Used by the assert alone, which disappears when NDEBUG is defined.
    [[maybe_unused]] const MemberDesc* member = desc.FindMember(id);
    // A getter is required because property reads call it without a check; the putter may be
    // empty.
    assert(member && member->kind == MemberKind::Property && get);
    handlers[id] = {std::move(get), std::move(put), {}};
}

void DispatchMap::BindMethod(DispId id, Method call) {
    [[maybe_unused]] const MemberDesc* member = desc.FindMember(id);
    assert(member && member->kind == MemberKind::Method && call);
    handlers[id] = {{}, {}, std::move(call)};
}

Result DispatchMap::IdOfName(std::string_view name, DispId& id) const {
    const MemberDesc* member = desc.FindMember(name);
    if (!member)
        return DISP_E_UNKNOWNNAME;
    id = member->id;
    return S_OK;
}

// Hosts call across the module boundary and expect a result, not an
// exception.
Result DispatchMap::Invoke(DispId id, InvokeKind kind, std::span<const Variant> args,
                           Variant* result) {
    try {
        return InvokeMember(id, kind, args, result);
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
}

Result DispatchMap::InvokeMember(DispId id, InvokeKind kind, std::span<const Variant> args,
                                 Variant* result) {
    const MemberDesc* member = desc.FindMember(id);
    auto handlers_ = handlers.find(id);
    // A member that is described but has no handler bound is reported like an unknown id.
    if (!member || handlers_ == handlers.end())
        return DISP_E_MEMBERNOTFOUND;
    if (member->kind == MemberKind::Method) {
        if (kind != InvokeKind::Method)
            return DISP_E_MEMBERNOTFOUND;
        return InvokeMethod(*member, handlers_->second, args, result);
    }
    if (kind == InvokeKind::Method)
        return DISP_E_MEMBERNOTFOUND;
    return InvokeProperty(*member, handlers_->second, kind, args, result);
}

Result DispatchMap::InvokeProperty(const MemberDesc& member, const Handlers& handlers_,
                                   InvokeKind kind, std::span<const Variant> args,
                                   Variant* result) const {
    if (kind == InvokeKind::PropertyGet) {
        if (!args.empty())
            return DISP_E_BADPARAMCOUNT;
        if (!result)
            return E_POINTER;
        *result = handlers_.get();
        return S_OK;
    }
    // An empty putter makes the property read-only; writing it fails before the argument is looked
    // at.
    if (!handlers_.put)
        return DISP_E_MEMBERNOTFOUND;
    if (args.size() != 1)
        return DISP_E_BADPARAMCOUNT;
    Variant value;
    // Converted into a local first, so an argument that does not fit leaves the property
    // untouched.
    if (Result r = ChangeType(args[0], member.type, value); Failed(r))
        return r;
    handlers_.put(value);
    return S_OK;
}

Result DispatchMap::InvokeMethod(const MemberDesc& member, const Handlers& handlers_,
                                 std::span<const Variant> args, Variant* result) const {
    // The count must match exactly: two described parameters and one argument fail, as there are
    // no optional ones.
    if (args.size() != member.params.size())
        return DISP_E_BADPARAMCOUNT;
    // All arguments are converted before the call, so a bad last one means the method does not run
    // at all.
    std::vector<Variant> converted(args.size());
    for (size_t i = 0; i < args.size(); ++i) {
        if (Result r = ChangeType(args[i], member.params[i], converted[i]); Failed(r))
            return r;
    }
    // The method runs even when the caller wants no value; its result is then dropped.
    Variant value = handlers_.call(converted);
    if (result)
        *result = std::move(value);
    return S_OK;
}

} // namespace pv::ole
