#include "control/PathvaneControl.h"

#include "control/CPathvaneApp.h"
#include "platform/ui/ModalScope.h"

#include <sys/stat.h>

namespace pv {

namespace {

bool SameFile(const std::string& a, const std::string& b) {
    struct stat sa {};
    struct stat sb {};
    return ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
           sa.st_ino == sb.st_ino;
}

// Why the registry does not send a host that asks for the control to this
// program's own module; empty when it does, clsid and server then saying
// which class and file it names.
std::string WhyNotActivated(const ole::Registry& registry, ole::Guid& clsid, std::string& server) {
    ole::RegistryTree tree;
    if (ole::Status st = registry.Read(tree); !st.Ok())
        return st.message;
    if (ole::Status st = ole::ClassIdFromProgId(tree, CPathvaneCtrl::kProgId, clsid); !st.Ok())
        return st.message;
    std::optional<std::string> path =
        tree.GetValue("CLSID\\" + clsid.ToString() + "\\InprocServer32");
    if (!path || path->empty())
        return "class " + clsid.ToString() + " of " + CPathvaneCtrl::kProgId + " has no server";
    std::string own;
    if (ole::Status st = CPathvaneApp::OwnFile(own); !st.Ok())
        return st.message;
    if (!SameFile(*path, own))
        return std::string(CPathvaneCtrl::kProgId) + " is registered for \"" + *path +
               "\", not for the module this program runs, \"" + own + "\"";
    server = *path;
    return {};
}

ole::Status CannotCreate(ole::Result r) {
    return ole::Status::Failure(r, "the control could not be created (" + ole::ResultText(r) + ")");
}

ole::Status Activate(const ole::Guid& clsid, const std::string& server, ole::ActiveObject& object) {
    std::shared_ptr<ole::InprocModule> module;
    if (ole::Status st = ole::InprocModule::Load(server, module); !st.Ok())
        return st;
    ole::ClassFactory* factory = nullptr;
    if (ole::Result r = module->GetClassObject(clsid, factory); ole::Failed(r))
        return ole::Status::Failure(r, "module \"" + server + "\" has no class object for " +
                                           clsid.ToString() + " (" + ole::ResultText(r) + ")");
    // The control's one class object in this process; anything else is
    // another class, or a module image that is not this program's.
    if (factory != &CPathvaneApp::Get().CtrlFactory())
        return ole::Status::Failure(ole::CLASS_E_CLASSNOTAVAILABLE,
                                    std::string(CPathvaneCtrl::kProgId) + " names class " +
                                        clsid.ToString() + ", which is not the control");
    std::unique_ptr<ole::Unknown> instance;
    if (ole::Result r = factory->CreateInstance(instance); ole::Failed(r))
        return CannotCreate(r);
    object = ole::ActiveObject(std::move(module), std::move(instance));
    return {};
}

} // namespace

// The control may be below a modal element that one of its handlers runs
// (a menu, a dialog, a message box): it then goes once that has ended and
// the handler has returned, and is no longer this object's meanwhile.
void PathvaneControl::Reset() {
    ctrl = nullptr;
    auto going = std::make_shared<ole::ActiveObject>(std::move(object));
    object.Reset();
    ui::ModalScope::WhenNoneOpen([going] { going->Reset(); });
    how = CreatedBy::Direct;
    note.clear();
}

void PathvaneControl::Adopt(ole::ActiveObject object_, CreatedBy how_, std::string note_) {
    object = std::move(object_);
    ctrl = dynamic_cast<CPathvaneCtrl*>(object.Get());
    how = how_;
    note = std::move(note_);
}

ole::Status PathvaneControl::CreateDirectly(const std::string& why) {
    std::unique_ptr<ole::Unknown> instance;
    if (ole::Result r = CPathvaneApp::Get().CtrlFactory().CreateInstance(instance); ole::Failed(r))
        return CannotCreate(r);
    Adopt(ole::ActiveObject(nullptr, std::move(instance)), CreatedBy::Direct,
          "created the control directly: " + why);
    return {};
}

ole::Status CreatePathvaneControl(const ole::Registry& registry, PathvaneControl& control) {
    control.Reset();
    ole::Guid clsid;
    std::string server;
    if (std::string why = WhyNotActivated(registry, clsid, server); !why.empty())
        return control.CreateDirectly(why);
    ole::ActiveObject object;
    if (ole::Status st = Activate(clsid, server, object); !st.Ok())
        return st;
    control.Adopt(std::move(object), CreatedBy::Activation, {});
    return {};
}

ole::Status CreatePathvaneControl(PathvaneControl& control) {
    std::filesystem::path file;
    ole::Status st = ole::Registry::DefaultPath(file);
    if (st.Ok())
        return CreatePathvaneControl(ole::Registry(file), control);
    control.Reset();
    return control.CreateDirectly(st.message);
}

} // namespace pv
