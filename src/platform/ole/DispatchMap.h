#pragma once

// A Dispatch built from an interface description and the object's handlers
// for its members: the object binds a getter and putter to each property and
// a function to each method, and the map checks ids, kinds and argument
// counts and converts the arguments (ChangeType) before a handler runs.
// Handlers therefore only ever see values of the type the description gives.

#include "platform/ole/Dispatch.h"

#include <functional>
#include <unordered_map>

namespace pv::ole {

class DispatchMap final : public Dispatch {
public:
    using Getter = std::function<Variant()>;
    using Putter = std::function<void(const Variant&)>;
    using Method = std::function<Variant(std::span<const Variant> args)>;

    // The description is not copied and must outlive the map.
    explicit DispatchMap(const InterfaceDesc& desc_) : desc(desc_) {}

    // Binding an id that the description lacks, or of the other kind, is a
    // bug. A property bound without a putter is read-only: a write gives
    // DISP_E_MEMBERNOTFOUND, as does any use of a member left unbound. A
    // handler that runs out of memory gives E_OUTOFMEMORY.
    void BindProperty(DispId id, Getter get, Putter put);
    void BindMethod(DispId id, Method call);

    const InterfaceDesc& TypeInfo() const override { return desc; }
    Result IdOfName(std::string_view name, DispId& id) const override;
    Result Invoke(DispId id, InvokeKind kind, std::span<const Variant> args,
                  Variant* result) override;

private:
    struct Handlers {
        Getter get;
        Putter put;
        Method call;
    };

    Result InvokeMember(DispId id, InvokeKind kind, std::span<const Variant> args, Variant* result);
    Result InvokeProperty(const MemberDesc& member, const Handlers& handlers_, InvokeKind kind,
                          std::span<const Variant> args, Variant* result) const;
    Result InvokeMethod(const MemberDesc& member, const Handlers& handlers_,
                        std::span<const Variant> args, Variant* result) const;

    const InterfaceDesc& desc;
    std::unordered_map<DispId, Handlers> handlers;
};

} // namespace pv::ole
