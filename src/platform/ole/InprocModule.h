#pragma once

// An in-process component module loaded by a host: the shared library and
// its four entry points. Loading refuses anything but an absolute path to a
// regular file (a link to one is fine), so no search path is consulted and
// a device or FIFO registered by mistake can neither stall nor be opened.
//
// A module stays loaded while an InprocModule for it lives, and after that
// as long as it reports that it cannot unload (objects of it still live).

#include "platform/ole/ClassFactory.h"
#include "platform/ole/EntryPoints.h"
#include "platform/ole/Result.h"

#include <memory>
#include <string>

namespace pv::ole {

class InprocModule {
public:
    // Loads the module, or finds it when this process loaded it already.
    // CO_E_DLLNOTFOUND for a path that is relative, missing or not a regular
    // file; CO_E_ERRORINDLL when it will not load or lacks an entry point.
    static Status Load(const std::string& path_, std::shared_ptr<InprocModule>& module);

    InprocModule(const InprocModule&) = delete;
    InprocModule& operator=(const InprocModule&) = delete;
    ~InprocModule();

    const std::string& Path() const { return path; }

    // The module's class object for clsid; the results of DllGetClassObject.
    // The factory stays valid while this InprocModule lives.
    Result GetClassObject(const Guid& clsid, ClassFactory*& factory) const;
    Result CanUnloadNow() const { return canUnloadNow(); }
    Result RegisterServer() const { return registerServer(); }
    Result UnregisterServer() const { return unregisterServer(); }

    // The file of the module that holds code or data at address (the
    // module's own path, when it passes one of its functions); E_FAIL when no
    // loaded module holds it.
    static Status FileOf(const void* address, std::string& path_);

private:
    InprocModule(std::string path_, void* handle_);

    std::string path;
    void* handle;
    DllRegisterServerFn registerServer = nullptr;
    DllUnregisterServerFn unregisterServer = nullptr;
    DllGetClassObjectFn getClassObject = nullptr;
    DllCanUnloadNowFn canUnloadNow = nullptr;
};

} // namespace pv::ole
