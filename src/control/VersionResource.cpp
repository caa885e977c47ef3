/*
 * Offers this module's version data through an exported C function and reads the same kind of data
 * from a loaded module. The offering side is constant data to which PvGetVersionResource returns a
 * pointer. On the reading side, ReadVersionResource gets a module's handle from its path, looks up
 * that function and checks what it returns. FromData then copies the numbers and texts, so the
 * result does not depend on the module staying loaded.
 */
#include "control/VersionResource.h"

#include <algorithm>
#include <dlfcn.h>
#include <iterator>
#include <link.h>

namespace {

// The texts are the module's own; only their presence and the two versions
// are fixed.
constexpr PvVersionString kStrings[] = {
    {"CompanyName", "Pathvane"},
    {"FileDescription", "Pathvane ActiveX Control module"},
    {"FileVersion", "1, 0, 0, 1"},
    {"InternalName", "PATHVANE"},
    {"LegalCopyright", "Copyright (C) Pathvane"},
    {"OriginalFilename", "libpathvane.so"},
    {"ProductName", "Pathvane ActiveX Control module"},
    {"ProductVersion", "2, 1, 0, 0"},
    {"OLESelfRegister", ""},
};

constexpr PvVersionResource kVersion{
    {1, 0, 0, 1},
    {2, 1, 0, 0},
    kStrings,
    static_cast<uint32_t>(std::size(kStrings)),
};

} // namespace

extern "C" const PvVersionResource* PvGetVersionResource() {
    return &kVersion;
}

namespace pv {

std::optional<std::string> VersionResource::Find(std::string_view name) const {
    // The first of several equal names wins. A text that is present but empty is still found,
    // which SelfRegisters relies on.
    for (const auto& [key, value] : strings) {
        if (key == name)
            return value;
    }
    return std::nullopt;
}

std::string VersionResource::ToText(const Version& version) {
    std::string text;
    for (uint16_t part : version) {
        if (!text.empty())
            text += '.';
        text += std::to_string(part);
    }
    return text;
}

VersionResource VersionResource::FromData(const PvVersionResource& data) {
    auto text = [](const char* s) { return std::string(s ? s : ""); };
    VersionResource resource;
    std::copy(std::begin(data.fileVersion), std::end(data.fileVersion),
              resource.fileVersion.begin());
    std::copy(std::begin(data.productVersion), std::end(data.productVersion),
              resource.productVersion.begin());
    // A null table counts as no texts, whatever stringCount says. The count has no upper limit
    // here; ReadVersionResource checks it before calling.
    for (uint32_t i = 0; data.strings && i < data.stringCount; ++i)
        resource.strings.emplace_back(text(data.strings[i].name), text(data.strings[i].value));
    return resource;
}

ole::Status ReadVersionResource(const ole::InprocModule& module, VersionResource& resource) {
    const std::string& path = module.Path();
    // The module is loaded already; this only finds its handle.
    void* handle = ::dlopen(path.c_str(), RTLD_LAZY | RTLD_NOLOAD);
    if (!handle)
        return ole::Status::Failure(ole::E_FAIL, "module \"" + path + "\" is not loaded");
    auto get = reinterpret_cast<PvGetVersionResourceFn>(::dlsym(handle, "PvGetVersionResource"));
#ifndef __EMSCRIPTEN__
    // dlsym also searches the libraries the module depends on; only the
    // module's own function counts. (WebAssembly has no shared libraries,
    // so there dlopen never finds a module loaded.)
    link_map* moduleMap = nullptr;
    link_map* symbolMap = nullptr;
    Dl_info info{};
    if (get && (::dlinfo(handle, RTLD_DI_LINKMAP, &moduleMap) != 0 ||
                ::dladdr1(reinterpret_cast<const void*>(get), &info,
                          reinterpret_cast<void**>(&symbolMap), RTLD_DL_LINKMAP) == 0 ||
                symbolMap != moduleMap))
        get = nullptr;
#endif
    const PvVersionResource* data = get ? get() : nullptr;
    ole::Status status;
    // The missing function is tested first, because data is null in that case too and would
    // otherwise be reported as damaged.
    if (!get)
        status =
            ole::Status::Failure(ole::E_NOTIMPL, "module \"" + path + "\" has no version resource");
    else if (!data || data->stringCount > VersionResource::kMaxStrings)
        status = ole::Status::Failure(ole::E_FAIL,
                                      "module \"" + path + "\" has a damaged version resource");
    else
        resource = VersionResource::FromData(*data);
    ::dlclose(handle);
    return status;
}

} // namespace pv
