#pragma once

// The control as this program's hosts (the script host, the desktop editor)
// create it: through activation by ProgID when the control is registered,
// so that the path every other host takes is the one used, and directly
// through its class object otherwise.
//
// Activation loads the module the registry names, and this program runs
// inside that very module (it links libpathvane.so), so loading it finds the
// image already loaded and the control's windows live in this program's
// one window system. A registration that names another file is therefore
// not followed: a second copy of the module would bring a second window
// system, whose windows no backend of this program shows.

#include "control/CPathvaneCtrl.h"
#include "platform/ole/Activation.h"
#include "platform/ole/Registry.h"

#include <string>

namespace pv {

enum class CreatedBy { Activation, Direct };

class PathvaneControl {
public:
    // Null until a control is created, and after Reset.
    CPathvaneCtrl* Get() const { return ctrl; }
    CPathvaneCtrl* operator->() const { return ctrl; }
    explicit operator bool() const { return ctrl != nullptr; }

    CreatedBy How() const { return how; }
    // Why a control was created directly; empty after activation.
    const std::string& Note() const { return note; }
    // The module an activated control came from; null for a direct one.
    const std::shared_ptr<ole::InprocModule>& Module() const { return object.Module(); }

    // Destroys the control (its window first), then lets its module go.
    // While a modal element runs, the control is let go at once but
    // destroyed only after every modal element has ended (ModalScope).
    void Reset();

private:
    friend ole::Status CreatePathvaneControl(const ole::Registry& registry,
                                             PathvaneControl& control);
    friend ole::Status CreatePathvaneControl(PathvaneControl& control);

    void Adopt(ole::ActiveObject object_, CreatedBy how_, std::string note_);
    // Creates the control through its class object, noting why.
    ole::Status CreateDirectly(const std::string& why);

    ole::ActiveObject object;
    CPathvaneCtrl* ctrl = nullptr;
    CreatedBy how = CreatedBy::Direct;
    std::string note;
};

// Creates a control into `control`, replacing the one it held. When the
// registry maps "PATHVANE.PathvaneCtrl.2" to a class whose server is the
// file of this program's module, the control is activated by ProgID;
// otherwise (not registered, registered for another file, a registry that
// cannot be read) it is created directly and Note says why. A failure of an
// activation that the registry calls for (a class that this module does
// not serve, a control that cannot be made) is returned, with no control.
ole::Status CreatePathvaneControl(const ole::Registry& registry, PathvaneControl& control);
// The same with the registry of Registry::DefaultPath.
ole::Status CreatePathvaneControl(PathvaneControl& control);

} // namespace pv
