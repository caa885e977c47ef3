/*
 * Keeps one control and its host window alive on the web backend, and replaces the pair when a
 * schema is loaded or a script has run. Both are made in Open and dropped in CloseControl; the
 * element's rectangle and the read-only value are kept outside them and carried over to the next
 * pair. Property and method calls go through the control's dispatch interface, while edit commands
 * go to its canvas as messages. Changes are found by comparing the diagram's written text with the
 * text last kept.
 */
#include "ElementHost.h"

#include "ScriptHost.h"
#include "ScriptParser.h"

#include "model/DiagramStream.h"
#include "persist/DiagramDocument.h"
#include "platform/ole/Dispatch.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/MessageLoop.h"
#include "resources/ResourceIds.h"

#include <sstream>

namespace pv::web {

ElementHost::ElementHost(gfx::Size viewport, const gfx::Rect& element, int32_t scale)
    : backend(viewport, scale) {
    // The store is registered as a pointer to a member, so the destructor has to take it back
    // before that member goes.
    ui::Clipboard::SetStore(&clipboard);
    Open(element, {});
}

// The control goes before its host window, while all its parts are alive.
ElementHost::~ElementHost() {
    backend.Close();
    CloseControl();
    ui::Clipboard::SetStore(nullptr);
}

void ElementHost::Open(const gfx::Rect& element, const std::string& schema) {
    placed = element;
    // On failure the host stays without a control, which the other methods check for before they
    // use it.
    if (!CreatePathvaneControl(control).Ok())
        return;
    control->InitNew();
    // The schema has to be put before the control's window is made, because it is read then; an
    // empty one is not put at all.
    if (!schema.empty())
        Put("schema", ole::Variant(schema));
    Put("readonly", ole::Variant(readonly));
    hostWindow = std::make_unique<ui::Window>();
    backend.SetHostWindow(hostWindow.get());
    if (!hostWindow->Create(nullptr, element, ui::Style::Visible) ||
        ole::Failed(control->CreateControlWindow(*hostWindow, hostWindow->GetClientRect()))) {
        CloseControl();
        return;
    }
    // Text kept from a former control is no baseline for this one, so the next Settle or
    // TakeChange takes a new one.
    settled = false;
    ui::DispatchPending();
}

void ElementHost::LoadSchema(const std::string& schema) {
    CloseControl();
    Open(placed, schema);
}

void ElementHost::CloseControl() {
    control.Reset();
    hostWindow.reset();
}

void ElementHost::Place(gfx::Size viewport, const gfx::Rect& element) {
    backend.SetScreen(viewport);
    // Stored even when there is no window, so that the next Open uses the latest place.
    placed = element;
    if (!hostWindow || !hostWindow->IsCreated())
        return;
    hostWindow->MoveWindow(element);
    if (control)
        control->SetObjectRect(hostWindow->GetClientRect());
}

void ElementHost::Put(const std::string& name, const ole::Variant& value) {
    // Kept for the next control made, which starts read-only as this was.
    if (name == "readonly" && value.Type() == ole::VarType::Int16)
        readonly = value.Int16();
    if (control)
        control->Query<ole::Dispatch>()->Put(name, value);
}

void ElementHost::EditCommand(Edit edit) {
    if (!control || !control->IsCreated())
        return;
    const uint32_t id = edit == Edit::Copy  ? ID_EDIT_COPY
                        : edit == Edit::Cut ? ID_EDIT_CUT
                                            : ID_EDIT_PASTE;
    ui::SendMessage(control->GetContainer().GetView().GetHandle(), ui::Msg::Command,
                    ui::MakeCommandParam(id));
}

std::string ElementHost::Get(const std::string& name) {
    if (!control)
        return {};
    ole::Variant value;
    control->Query<ole::Dispatch>()->Get(name, value);
    // Integers come as their decimal text, as automation hosts convert them.
    ole::Variant text;
    if (ole::Succeeded(ole::ChangeType(value, ole::VarType::Text, text)))
        return text.Text();
    return {};
}

void ElementHost::Call(const std::string& name) {
    if (control)
        control->Query<ole::Dispatch>()->Call(name);
}

std::string ElementHost::DiagramText() {
    if (!control || !control->IsCreated())
        return {};
    const LayoutMgr& view = control->GetContainer().GetView();
    std::string text;
    {
        // The inner scope destroys the stream before the text is returned, so nothing it might
        // still hold is missing.
        DiagramStream stream(text);
        WriteDocument(stream, view.GetModelMgr(), view.GetZoom());
    }
    return text;
}

gfx::Point ElementHost::CanvasOrigin() {
    if (!control || !control->IsCreated())
        return {};
    return control->GetContainer().GetView().ClientToScreen(gfx::Point{0, 0});
}

std::string ElementHost::ModalText() const {
    const auto& running = ui::Dialog::Running();
    if (running.empty())
        return {};
    const ui::Dialog* innermost = running.back();
    if (const auto* box = dynamic_cast<const ui::MessageBoxWindow*>(innermost))
        return box->Text();
    return innermost->GetWindowText();
}

void ElementHost::Settle() {
    // A baseline already taken stays, so settling before a call does not swallow a change that has
    // yet to be reported.
    if (settled)
        return;
    lastText = DiagramText();
    settled = true;
}

bool ElementHost::TakeChange() {
    if (!settled) {
        Settle();
        return false;
    }
    // With A kept and B now shown, the first call returns true and keeps B, and the second returns
    // false. A change undone before the page asks goes unreported.
    std::string now = DiagramText();
    if (now == lastText)
        return false;
    lastText = std::move(now);
    return true;
}

int ElementHost::RunScript(const std::string& script, const std::string& folder, std::string& out,
                           std::string& err) {
    std::ostringstream outStream, errStream;
    // Read while the control still exists, since Get returns an empty string without one.
    const std::string schema = Get("schema");
    CloseControl();
    // Scripts run on the screen and with the clipboard of the native script
    // host, so that they print what they print there.
    const gfx::Size viewport = backend.ScreenSize();
    backend.SetScreen(apps::ScriptHost::kScreenSize);
    ui::Clipboard::SetStore(nullptr);
    // Stays 2 when the script does not parse; otherwise the run's own result replaces it.
    int code = 2;
    apps::ParsedScript parsed = apps::ParseScript(script);
    if (parsed.error) {
        errStream << "line " << parsed.error->line << ": " << parsed.error->what << '\n';
    } else {
        apps::ScriptHost host(outStream, errStream, backend);
        code = host.Run(parsed, folder);
    }
    ui::Clipboard::SetStore(&clipboard);
    backend.ClearErrors();
    backend.SetScreen(viewport);
    // Comes after the clipboard store and screen size are restored, so the new control starts in
    // the page's setting and not the script's.
    Open(placed, schema);
    out = outStream.str();
    err = errStream.str();
    return code;
}

} // namespace pv::web
