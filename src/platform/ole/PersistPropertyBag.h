#pragma once

// How a host keeps an object's state between sessions: the object starts
// fresh, loads its state from a property bag, or saves it to one, and tells
// whether it has changed since it was last loaded or saved.

#include "platform/ole/Guid.h"
#include "platform/ole/PropertyBag.h"
#include "platform/ole/Result.h"

namespace pv::ole {

enum class ClearModified { No, Yes };

class PersistPropertyBag {
public:
    static constexpr Guid IID = "{C6BB850E-C174-4E3D-8DBE-10382B932274}"_guid;

    // Starts from the initial state; afterwards the object is not modified.
    virtual Result InitNew() = 0;
    // Loads the state; a name the bag lacks leaves its property as it was.
    // Afterwards the object is not modified.
    virtual Result Load(const PropertyBag& bag) = 0;
    virtual Result Save(PropertyBag& bag, ClearModified clear) = 0;
    virtual bool IsModified() const = 0;

protected:
    ~PersistPropertyBag() = default;
};

} // namespace pv::ole
