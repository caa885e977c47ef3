#pragma once

// The root of every component interface: asking an object for another of its
// interfaces by identifier. Objects a factory creates are owned through
// std::unique_ptr<Unknown>; the interface pointers Query hands out do not
// own and live as long as the object.

#include "platform/ole/Guid.h"

namespace pv::ole {

class Unknown {
public:
    virtual ~Unknown() = default;

    // The object's implementation of interface iid, converted to a pointer to
    // that interface type and then to void*; nullptr when it has none.
    virtual void* QueryInterface(const Guid& iid) = 0;

    // The interface I (which names its identifier I::IID), or nullptr.
    template <class I> I* Query() { return static_cast<I*>(QueryInterface(I::IID)); }
};

} // namespace pv::ole
