/*
 * Loads component libraries and hands out shared handles to them. Load checks the path, then under
 * one mutex either reuses the cached instance or opens the library and looks up its entry points.
 * The cache holds weak pointers, so it keeps nothing loaded by itself; the destructor runs with
 * the last shared owner and asks the module before closing it. Class object requests go through
 * the function found at load, with the identifiers converted to the C layout.
 */
#include "platform/ole/InprocModule.h"

#include <cerrno>
#include <cstring>
#include <dlfcn.h>
#include <map>
#include <mutex>
#include <sys/stat.h>

namespace pv::ole {

namespace {

// Modules loaded by this process, so that every host of one module shares
// one InprocModule and the last one decides about unloading.
std::mutex& CacheMutex() {
    static std::mutex mutex;
    return mutex;
}

std::map<std::string, std::weak_ptr<InprocModule>>& Cache() {
    static std::map<std::string, std::weak_ptr<InprocModule>> cache;
    return cache;
}

template <class Fn> Fn Symbol(void* handle, const char* name) {
    return reinterpret_cast<Fn>(::dlsym(handle, name));
}

} // namespace

Status InprocModule::Load(const std::string& path_, std::shared_ptr<InprocModule>& module) {
    auto refuse = [&path_](const std::string& reason) {
        return Status::Failure(CO_E_DLLNOTFOUND, "cannot load module \"" + path_ + "\": " + reason);
    };
    if (path_.empty() || path_[0] != '/')
        return refuse("not an absolute path");
    struct stat st {};
    if (::stat(path_.c_str(), &st) != 0)
        return refuse(std::strerror(errno));
    if (!S_ISREG(st.st_mode))
        return refuse("not a regular file");

    // Held from the lookup until the new entry is stored, so two threads asking for the same path
    // cannot both miss the cache and make an instance each.
    std::lock_guard lock(CacheMutex());
    // An unknown path gets an empty entry here, and an entry whose last owner is gone locks to
    // null as well; both fall through to a fresh load.
    if (std::shared_ptr<InprocModule> loaded = Cache()[path_].lock()) {
        module = std::move(loaded);
        return {};
    }
    // RTLD_NOW makes an unresolved symbol fail here rather than at some later call; RTLD_LOCAL
    // keeps the module's symbols, whose entry point names are the same in every module, out of the
    // lookup of libraries loaded later.
    void* handle_ = ::dlopen(path_.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle_) {
        // Read once and kept, because dlerror clears the message it returns.
        const char* error = ::dlerror();
        return Status::Failure(CO_E_ERRORINDLL, "cannot load module \"" + path_ +
                                                    "\": " + (error ? error : "unknown error"));
    }
    // Owns the handle from here on, so the failure return below closes the library too. The
    // constructor is private, which rules out make_shared.
    std::shared_ptr<InprocModule> loaded(new InprocModule(path_, handle_));
    const char* missing = nullptr;
    // The chain stops at the first missing name. canUnloadNow comes last, so it is still null for
    // any incomplete module, and the destructor then closes without asking.
    if (!(loaded->registerServer = Symbol<DllRegisterServerFn>(handle_, "DllRegisterServer")))
        missing = "DllRegisterServer";
    else if (!(loaded->unregisterServer =
                   Symbol<DllUnregisterServerFn>(handle_, "DllUnregisterServer")))
        missing = "DllUnregisterServer";
    else if (!(loaded->getClassObject = Symbol<DllGetClassObjectFn>(handle_, "DllGetClassObject")))
        missing = "DllGetClassObject";
    else if (!(loaded->canUnloadNow = Symbol<DllCanUnloadNowFn>(handle_, "DllCanUnloadNow")))
        missing = "DllCanUnloadNow";
    if (missing) {
        return Status::Failure(CO_E_ERRORINDLL, "\"" + path_ + "\" is not a component module: " +
                                                    "it lacks " + missing);
    }
    Cache()[path_] = loaded;
    module = std::move(loaded);
    return {};
}

InprocModule::InprocModule(std::string path_, void* handle_)
    : path(std::move(path_)), handle(handle_) {}

InprocModule::~InprocModule() {
    // A module whose objects still live keeps its code loaded; a library
    // that is not a component module has no say and is simply released.
    if (!canUnloadNow || canUnloadNow() == S_OK)
        ::dlclose(handle);
}

Result InprocModule::GetClassObject(const Guid& clsid, ClassFactory*& factory) const {
    factory = nullptr;
    const PvGuid abiClass = ToAbi(clsid);
    const PvGuid abiInterface = ToAbi(ClassFactory::IID);
    void* object = nullptr;
    Result r = getClassObject(&abiClass, &abiInterface, &object);
    // A module that reports success but stores nothing is turned into a failure, so success always
    // comes with a factory.
    if (Succeeded(r) && !object)
        return E_NOINTERFACE;
    if (Succeeded(r))
        factory = static_cast<ClassFactory*>(object);
    return r;
}

Status InprocModule::FileOf(const void* address, std::string& path_) {
    Dl_info info{};
    // Unlike most calls of its kind, dladdr returns 0 on failure.
    if (::dladdr(address, &info) == 0 || !info.dli_fname || !*info.dli_fname)
        return Status::Failure(E_FAIL, "no loaded module holds the address");
    path_ = info.dli_fname;
    return {};
}

} // namespace pv::ole
