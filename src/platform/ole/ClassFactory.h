#pragma once

// A class object: creates instances of one class and lets a host keep the
// module loaded between creations.

#include "platform/ole/Result.h"
#include "platform/ole/Unknown.h"

#include <memory>

namespace pv::ole {

enum class ServerLock { Lock, Unlock };

class ClassFactory : public Unknown {
public:
    static constexpr Guid IID = "{E75FC33E-C4FF-4558-AE82-D9A8A1601A27}"_guid;

    // A new instance, owned by the caller. On failure object stays empty.
    virtual Result CreateInstance(std::unique_ptr<Unknown>& object) = 0;
    // While locked, the module reports that it cannot unload. Unlocking more
    // often than locking gives E_UNEXPECTED and changes nothing.
    virtual Result LockServer(ServerLock lock) = 0;
};

} // namespace pv::ole
