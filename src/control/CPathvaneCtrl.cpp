/*
 * Connects scripts to the editor container: the constructor ties each member id of the static
 * interface description to a lambda that works on a field, the canvas view or its edit history.
 * Texts and the read-only flag travel as copies. Puts land in the fields, OnCreate pushes schema
 * and readonly into the container, and updateSchema pulls the canvas back into schema and flowxml.
 * Zoom, undo and redo skip the fields and reach the view at once.
 */
#include "control/CPathvaneCtrl.h"

#include "platform/ui/PropertyFrame.h"
#include "platform/ui/Resources.h"
#include "resources/AboutBox.h"
#include "resources/ResourceIds.h"

#include <new>
#include <utility>

namespace pv {

const ole::InterfaceDesc& CPathvaneCtrl::DispatchInterface() {
    using ole::MemberKind;
    using ole::VarType;
    // Built once, on the first call. The dispatch member is initialized from it before the
    // constructor's body runs, so the bindings below find the description in place.
    static const ole::InterfaceDesc desc{
        "_DPathvane",
        "{688AC6E6-A474-4628-AA51-238541D6BE2B}"_guid,
        "Dispatch interface for Pathvane Control",
        {
            {"schema", kSchemaId, MemberKind::Property, VarType::Text, {}},
            {"flowxml", kFlowxmlId, MemberKind::Property, VarType::Text, {}},
            {"readonly", kReadonlyId, MemberKind::Property, VarType::Int16, {}},
            {"updateSchema", kUpdateSchemaId, MemberKind::Method, VarType::Empty, {}},
            {"AboutBox", ole::DISPID_ABOUTBOX, MemberKind::Method, VarType::Empty, {}},
            {"flowerror", kFlowErrorId, MemberKind::Property, VarType::Text, {}},
            {"undo", kUndoId, MemberKind::Method, VarType::Empty, {}},
            {"redo", kRedoId, MemberKind::Method, VarType::Empty, {}},
            {"canUndo", kCanUndoId, MemberKind::Property, VarType::Int16, {}},
            {"canRedo", kCanRedoId, MemberKind::Property, VarType::Int16, {}},
            {"zoom", kZoomId, MemberKind::Property, VarType::Int16, {}},
        },
    };
    return desc;
}

const ole::InterfaceDesc& CPathvaneCtrl::EventInterface() {
    static const ole::InterfaceDesc desc{
        "_DPathvaneEvents",
        "{F4EDFA88-6849-40C7-A786-49E4AB47A8B5}"_guid,
        "Event interface for Pathvane Control",
        {},
    };
    return desc;
}

CPathvaneCtrl::CPathvaneCtrl() {
    using ole::Variant;
    // The lambdas hold a bare this, which is enough because the map that keeps them is a member of
    // the control.
    dispatch.BindProperty(
        kSchemaId, [this] { return Variant(schema); },
        [this](const Variant& v) {
            schema = v.Text();
            OnSchemaChanged();
        });
    dispatch.BindProperty(
        kFlowxmlId, [this] { return Variant(flowxml); },
        [this](const Variant& v) {
            flowxml = v.Text();
            OnFlowxmlChanged();
        });
    dispatch.BindProperty(
        kReadonlyId, [this] { return Variant(readonly); },
        [this](const Variant& v) {
            readonly = v.Int16();
            OnReadonlyChanged();
        });
    // No setter: the text changes only inside updateSchema.
    dispatch.BindProperty(
        kFlowErrorId, [this] { return Variant(flowerror); }, nullptr);
    // Zoom has no field here. The getter asks the view, so a put of 40 reads back as 24, the upper
    // limit.
    dispatch.BindProperty(
        kZoomId, [this] { return Variant(static_cast<int16_t>(container.GetView().Zoom())); },
        [this](const Variant& v) {
            container.GetView().ZoomTo(v.Int16());
            SetModifiedFlag();
        });
    dispatch.BindMethod(kUpdateSchemaId, [this](std::span<const Variant>) {
        updateSchema();
        return Variant();
    });
    dispatch.BindMethod(ole::DISPID_ABOUTBOX, [this](std::span<const Variant>) {
        AboutBox();
        return Variant();
    });
    BindHistory();
}

void CPathvaneCtrl::BindHistory() {
    using ole::Variant;
    // Two getters keep this reference. It outlives them because container is declared before
    // dispatch and so is destroyed after it.
    const EditHistory& history = container.GetView().GetHistory();
    auto flag = [](bool on) { return Variant(static_cast<int16_t>(on ? 1 : 0)); };
    dispatch.BindProperty(
        kCanUndoId, [&history, flag] { return flag(history.CanUndo()); }, nullptr);
    dispatch.BindProperty(
        kCanRedoId, [&history, flag] { return flag(history.CanRedo()); }, nullptr);
    dispatch.BindMethod(kUndoId, [this](std::span<const Variant>) {
        undo();
        return Variant();
    });
    dispatch.BindMethod(kRedoId, [this](std::span<const Variant>) {
        redo();
        return Variant();
    });
}

CPathvaneCtrl::~CPathvaneCtrl() {
    // Left to the base destructor, this would come too late: container and its view are members
    // and would already be gone.
    Destroy();
}

// Both texts are made before either property changes. When memory runs
// out the host finds both empty, flowerror saying why, and the call fails.
void CPathvaneCtrl::updateSchema() {
    try {
        // A write failure other than lack of memory comes back as an empty text, so the export
        // below still runs.
        std::string written = container.SaveSchema();
        std::string message;
        std::string xml = container.GetFlowXml(message);
        // Moving strings allocates nothing, so from here on the three fields change together.
        schema = std::move(written);
        flowxml = std::move(xml);
        flowerror = std::move(message);
    } catch (const std::bad_alloc&) {
        schema.clear();
        flowxml.clear();
        // Short enough for the string's own room: assigning it allocates nothing.
        flowerror = kOutOfMemoryError;
        throw;
    }
}

void CPathvaneCtrl::AboutBox() {
    // The qualifier is needed because this method hides the class of the same name.
    pv::AboutBox().DoModal(IsCreated() ? this : nullptr);
}

// Changes the canvas only; schema and flowxml keep their text until the next updateSchema.
void CPathvaneCtrl::undo() {
    container.GetView().GetHistory().Undo();
}

void CPathvaneCtrl::redo() {
    container.GetView().GetHistory().Redo();
}

int CPathvaneCtrl::OnProperties(ui::Window* owner_) {
    // Declared before frame, which is built on it, so that it is destroyed after frame.
    CPathvanePropPage page;
    ui::PropertyFrame frame(ui::LoadResourceText(IDS_PATHVANE) + " Properties", page,
                            CPathvanePropPage::Caption());
    return frame.DoModal(owner_ ? owner_ : (IsCreated() ? this : nullptr));
}

std::vector<ole::Guid> CPathvaneCtrl::PropertyPages() const {
    return {CPathvanePropPage::kClassId};
}

// Zoom is not exchanged by itself; it travels inside schema once updateSchema has written it
// there. flowerror is not persisted.
void CPathvaneCtrl::DoPropExchange(ole::PropExchange& px) {
    px.ExchangeVersion(kStateVersion);
    ControlBase::DoPropExchange(px);
    px.Text("schema", schema);
    px.Text("flowxml", flowxml);
    px.Int16("readonly", readonly);
}

int CPathvaneCtrl::OnCreate() {
    if (ControlBase::OnCreate() == -1)
        return -1;
    // Created before the text is loaded, so that a message about a bad text has the container's
    // window as its owner.
    container.CreateModeless(this);
    container.Show();
    // LoadSchema's answer is not used: after a failed read the control is still created, with
    // whatever the reader left in the model.
    if (!schema.empty())
        container.LoadSchema(schema);
    container.SetReadOnly(readonly);
    return 0;
}

void CPathvaneCtrl::OnSize(int32_t width, int32_t height) {
    ControlBase::OnSize(width, height);
    // The rectangle is the control's whole window expressed in its client coordinates.
    if (container.IsCreated())
        container.MoveWindow(ScreenToClient(GetWindowRect()), ui::Repaint::Yes);
}

void CPathvaneCtrl::OnSchemaChanged() {
    SetModifiedFlag();
}

void CPathvaneCtrl::OnFlowxmlChanged() {
    SetModifiedFlag();
}

void CPathvaneCtrl::OnReadonlyChanged() {
    SetModifiedFlag();
}

} // namespace pv
