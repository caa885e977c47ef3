/*
 * Loads a component module, calls its entry point for registering or unregistering, and reports
 * what the registry file then says about it. Both commands share Run, which is steered by an
 * Action and the texts that go with it. Run reads the registry before and after the call: the
 * second reading lists what is registered, and the difference between the two shows what an
 * unregistration removed. A registry that cannot be located or read does not stop the call; once
 * the module is loaded, the exit code follows the result of its entry point.
 */
#include "RegistrationCommands.h"

#include "ExitCode.h"

#include "control/CPathvaneApp.h"
#include "control/VersionResource.h"
#include "platform/ole/InprocModule.h"
#include "platform/ole/Registry.h"

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace pv::apps {

namespace {

namespace fs = std::filesystem;

enum class Action { Register, Unregister };

struct ActionText {
    std::string_view command;
    std::string_view entryPoint;
    std::string_view done;
};

constexpr ActionText kRegisterText{"register", "DllRegisterServer", "registered"};
constexpr ActionText kUnregisterText{"unregister", "DllUnregisterServer", "unregistered"};

std::string Usage(const ActionText& text) {
    return "usage: pathvane " + std::string(text.command) +
           " [MODULE]\n\n"
           "Loads the component module MODULE (by default the libpathvane.so this\n"
           "program runs) and calls its " +
           std::string(text.entryPoint) +
           ", then prints what the registry holds\n"
           "for the module. The registry is the file $PATHVANE_REGISTRY, else\n"
           "$XDG_CONFIG_HOME/pathvane/registry, else ~/.config/pathvane/registry.\n\n" +
           std::string(kExitCodeTable);
}

// Device and inode are compared, not names, so a module registered through a symbolic link or
// another spelling of its path still matches. A path that stat cannot reach matches nothing, not
// even itself.
bool SameFile(const std::string& a, const std::string& b) {
    struct stat sa {};
    struct stat sb {};
    return ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
           sa.st_ino == sb.st_ino;
}

std::string Quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

// A class or type library of the registry that names the module as its
// file: the key that holds it and a line that describes it.
struct Entry {
    // Identifies the entry when two readings of the registry are compared; the line is for
    // printing alone.
    std::string key;
    std::string line;
};

std::vector<Entry> EntriesOf(const ole::RegistryTree& tree, const std::string& module) {
    std::vector<Entry> entries;
    for (const std::string& clsid : tree.SubkeyNames("CLSID")) {
        const std::string key = "CLSID\\" + clsid;
        // The file of a class is the value of its InprocServer32 key; a class without one is
        // passed over.
        std::optional<std::string> server = tree.GetValue(key + "\\InprocServer32");
        if (!server || !SameFile(*server, module))
            continue;
        std::string line = "class " + clsid + " " + Quoted(tree.GetValue(key).value_or(""));
        if (std::optional<std::string> progId = tree.GetValue(key + "\\ProgID"))
            line += " " + *progId;
        entries.push_back({key, line});
    }
    for (const std::string& libid : tree.SubkeyNames("TypeLib")) {
        // A type library can be there in several versions, each with its own file, so each version
        // is an entry of its own.
        for (const std::string& version : tree.SubkeyNames("TypeLib\\" + libid)) {
            const std::string key = "TypeLib\\" + libid + "\\" + version;
            std::optional<std::string> file = tree.GetValue(key + "\\0\\module");
            if (file && SameFile(*file, module))
                entries.push_back({key, "type library " + libid + " " + version + " " +
                                            Quoted(tree.GetValue(key).value_or(""))});
        }
    }
    return entries;
}

// The categories a class is marked with, one line each.
std::vector<std::string> CategoriesOf(const ole::RegistryTree& tree, const std::string& classKey) {
    std::vector<std::string> lines;
    for (const std::string& catid : tree.SubkeyNames(classKey + "\\Implemented Categories")) {
        // The name is a value called 409 on the category's own key, away from the class; a
        // category without it is still listed, with empty quotes.
        std::optional<std::string> name = tree.GetValue("Component Categories\\" + catid, "409");
        lines.push_back(catid + " " + Quoted(name.value_or("")));
    }
    return lines;
}

std::optional<ole::RegistryTree> ReadRegistry(const fs::path& file) {
    ole::RegistryTree tree;
    // The reason for a failure is dropped here; Run reads the file once more when the entry point
    // failed and the reason is to be printed.
    if (!ole::Registry(file).Read(tree).Ok())
        return std::nullopt;
    return tree;
}

int Run(Args args, Action action) {
    const ActionText& text = action == Action::Register ? kRegisterText : kUnregisterText;
    const std::string prefix = "pathvane " + std::string(text.command) + ": ";
    std::optional<std::string_view> moduleArg;
    for (std::string_view arg : args) {
        if (arg == "--help" || arg == "-h") {
            std::cout << Usage(text);
            return kDone;
        }
        // A lone - passes as a module name. A second name is refused like an unknown option, so
        // for register a.so b.so the message is about b.so.
        if ((arg.size() > 1 && arg[0] == '-') || moduleArg) {
            std::cerr << prefix << "unexpected argument " << Quoted(arg) << "\n\n" << Usage(text);
            return kBadUsage;
        }
        moduleArg = arg;
    }

    std::string path;
    if (moduleArg) {
        // Made absolute without following links, and the same string then serves to load the
        // module and to match it in the registry.
        path = fs::absolute(fs::path(*moduleArg)).lexically_normal().string();
    } else if (ole::Status st = CPathvaneApp::OwnFile(path); !st.Ok()) {
        std::cerr << prefix << st.message << '\n';
        return kCannotLoad;
    }
    std::shared_ptr<ole::InprocModule> module;
    if (ole::Status st = ole::InprocModule::Load(path, module); !st.Ok()) {
        std::cerr << prefix << st.message << '\n';
        return kCannotLoad;
    }

    fs::path registryFile;
    // A failure is kept, not returned: it is printed only when the entry point fails as well.
    ole::Status where = ole::Registry::DefaultPath(registryFile);
    // Read before the entry point runs, because an unregistration erases the very entries that are
    // to be listed as removed.
    std::optional<ole::RegistryTree> before;
    if (where.Ok())
        before = ReadRegistry(registryFile);

    const ole::Result r =
        action == Action::Register ? module->RegisterServer() : module->UnregisterServer();
    if (ole::Failed(r)) {
        std::cerr << prefix << text.entryPoint << " in " << Quoted(path)
                  << " failed: " << ole::ResultText(r) << '\n';
        // The module says only which step failed; the registry itself may
        // tell why.
        ole::RegistryTree tree;
        if (!where.Ok())
            std::cerr << prefix << where.message << '\n';
        else if (ole::Status st = ole::Registry(registryFile).Read(tree); !st.Ok())
            std::cerr << prefix << st.message << '\n';
        return kEntryFailed;
    }

    std::cout << text.entryPoint << " in " << Quoted(path) << " succeeded\n";
    VersionResource version;
    if (ReadVersionResource(*module, version).Ok())
        std::cout << "version " << VersionResource::ToText(version.productVersion) << " (file "
                  << VersionResource::ToText(version.fileVersion) << ")"
                  << (version.SelfRegisters() ? ", registers itself" : "") << '\n';
    std::optional<ole::RegistryTree> after;
    if (where.Ok())
        after = ReadRegistry(registryFile);
    // The module has done its work by now, so the exit code stays kDone.
    if (!after) {
        std::cout << "the registry cannot be read back\n";
        return kDone;
    }
    if (action == Action::Register) {
        std::cout << text.done << " in " << registryFile.string() << ":\n";
        for (const Entry& entry : EntriesOf(*after, path)) {
            std::cout << "  " << entry.line << '\n';
            for (const std::string& category : CategoriesOf(*after, entry.key))
                std::cout << "    in category " << category << '\n';
        }
        return kDone;
    }
    std::cout << text.done << " from " << registryFile.string() << ":\n";
    const std::vector<Entry> left = EntriesOf(*after, path);
    bool removed = false;
    for (const Entry& entry : before ? EntriesOf(*before, path) : std::vector<Entry>{}) {
        // Compared by key, since a module may leave some of its entries in place, and those are
        // not to be shown as removed.
        if (std::any_of(left.begin(), left.end(),
                        [&entry](const Entry& e) { return e.key == entry.key; }))
            continue;
        removed = true;
        std::cout << "  removed " << entry.line << '\n';
        // Looked up in the second reading: a class's key can outlive its server entry and still
        // hold category marks.
        for (const std::string& category : CategoriesOf(*after, entry.key))
            std::cout << "    kept its mark in category " << category << '\n';
    }
    if (!removed)
        std::cout << "  nothing of the module was registered\n";
    return kDone;
}

} // namespace

int RunRegister(Args args) {
    return Run(args, Action::Register);
}

int RunUnregister(Args args) {
    return Run(args, Action::Unregister);
}

} // namespace pv::apps
