/*
 * Turns a class identifier or a ProgID into a live object, using a registry tree read afresh for
 * each request. A ProgID is first resolved to its class; from there both overloads of
 * CreateInstance share CreateFromTree, which loads the module, asks it for the class object and
 * has that create the instance. Each step needs the result of the one before, and the first
 * failure ends the chain with its status.
 */
#include "platform/ole/Activation.h"

namespace pv::ole {

namespace {

// Assigns object only after every step has succeeded, so a failed creation leaves the caller's
// object as it was.
Status CreateFromTree(const RegistryTree& tree, const Guid& clsid, ActiveObject& object) {
    const std::string name = clsid.ToString();
    std::optional<std::string> path = tree.GetValue("CLSID\\" + name + "\\InprocServer32");
    // An entry with an empty path counts as no registration, just like a missing one.
    if (!path || path->empty())
        return Status::Failure(REGDB_E_CLASSNOTREG, "class " + name + " is not registered");

    std::shared_ptr<InprocModule> module;
    if (Status st = InprocModule::Load(*path, module); !st.Ok())
        return st;
    ClassFactory* factory = nullptr;
    if (Result r = module->GetClassObject(clsid, factory); Failed(r))
        return Status::Failure(r, "module \"" + *path + "\" has no class object for " + name +
                                      " (" + ResultText(r) + ")");
    // Declared after module, so an early return destroys it first, while the module is still held.
    std::unique_ptr<Unknown> instance;
    if (Result r = factory->CreateInstance(instance); Failed(r))
        return Status::Failure(r, "class " + name + " could not create an object (" +
                                      ResultText(r) + ")");
    object = ActiveObject(std::move(module), std::move(instance));
    return {};
}

} // namespace

Status ClassIdFromProgId(const RegistryTree& tree, std::string_view progId, Guid& clsid) {
    const std::string name(progId);
    // The ProgID becomes part of a key path below, so it is checked before any lookup.
    if (!RegistryTree::IsValidPath(progId))
        return Status::Failure(REGDB_E_CLASSNOTREG, "\"" + name + "\" is not a ProgID");
    std::optional<std::string> text = tree.GetValue(name + "\\CLSID");
    if (!text)
        return Status::Failure(REGDB_E_CLASSNOTREG, "ProgID \"" + name + "\" is not registered");
    std::optional<Guid> parsed = Guid::Parse(*text);
    if (!parsed)
        return Status::Failure(CO_E_CLASSSTRING,
                               "ProgID \"" + name + "\" names no valid class: \"" + *text + "\"");
    clsid = *parsed;
    return {};
}

Status CreateInstance(const Registry& registry, const Guid& clsid, ActiveObject& object) {
    RegistryTree tree;
    if (Status st = registry.Read(tree); !st.Ok())
        return st;
    return CreateFromTree(tree, clsid, object);
}

Status CreateInstance(const Registry& registry, std::string_view progId, ActiveObject& object) {
    RegistryTree tree;
    if (Status st = registry.Read(tree); !st.Ok())
        return st;
    // Resolved and created from the same tree, so both lookups see one state of the registry.
    Guid clsid;
    if (Status st = ClassIdFromProgId(tree, progId, clsid); !st.Ok())
        return st;
    return CreateFromTree(tree, clsid, object);
}

} // namespace pv::ole
