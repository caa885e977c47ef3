#pragma once

// One <pathvane-editor> element's side in its module: the web backend on
// the page's viewport, the host window whose canvas is the element, and the
// control in it, created as every host creates it and driven through its
// dispatch interface by property name, as any host drives it.
//
// The element owns one module instance and so one window system: elements
// on a page are independent, and share only the page's clipboard.

#include "control/PathvaneControl.h"
#include "platform/backend/web/WebBackend.h"
#include "platform/backend/web/WebClipboardStore.h"
#include "platform/ole/Variant.h"
#include "platform/ui/Window.h"

#include <memory>
#include <string>

namespace pv::web {

class ElementHost {
public:
    // `scale`: the screen's scale factor (WebBackend.h).
    ElementHost(gfx::Size viewport, const gfx::Rect& element, int32_t scale);
    ~ElementHost();
    ElementHost(const ElementHost&) = delete;
    ElementHost& operator=(const ElementHost&) = delete;

    ui::web::WebBackend& Backend() { return backend; }
    bool HasControl() const { return static_cast<bool>(control); }

    // The element moved or changed size in the viewport (CSS pixels).
    void Place(gfx::Size viewport, const gfx::Rect& element);

    // The control reads its schema when its window is made, so a new
    // schema makes the control anew with it, as a host that loads another
    // diagram does.
    void LoadSchema(const std::string& schema);

    // The page's copy, cut and paste keys: the canvas's edit commands, as a
    // desktop host sends them from its Edit menu.
    enum class Edit { Copy, Cut, Paste };
    void EditCommand(Edit edit);

    // The control's dispatch interface by name; Get gives "" for a value
    // that is not text, and a number as its digits.
    void Put(const std::string& name, const ole::Variant& value);
    std::string Get(const std::string& name);
    void Call(const std::string& name);

    // Where the canvas's client point (0, 0) is on the screen (the page's
    // viewport), for tests that point at the diagram; (0, 0) without a
    // canvas.
    gfx::Point CanvasOrigin();

    // The text of the innermost message box that runs, or the caption of
    // the innermost dialog; "" when none runs. For tests.
    std::string ModalText() const;

    // True once after the diagram changed since the last time asked.
    bool TakeChange();
    // Takes the diagram text that TakeChange compares with, when a new
    // control has not yet got one. A load leaves that for later, so that
    // writing the text out does not hold up the first paint; the page
    // settles when it is idle, and every call that may change the diagram
    // settles first.
    void Settle();

    // Runs a script of the script host against this element's window
    // system: the element's own control makes way for the script's while
    // it runs and comes back afterwards with the diagram it had. `folder`
    // is where schema-file paths start. Returns the exit code.
    int RunScript(const std::string& script, const std::string& folder, std::string& out,
                  std::string& err);

private:
    void Open(const gfx::Rect& element, const std::string& schema);
    void CloseControl();
    std::string DiagramText();

    // Declared first so that it goes last: detaching destroys any window
    // left.
    ui::web::WebBackend backend;
    ui::web::WebClipboardStore clipboard;
    std::unique_ptr<ui::Window> hostWindow;
    PathvaneControl control;
    gfx::Rect placed;
    int16_t readonly = 0;
    std::string lastText;
    bool settled = true;
};

} // namespace pv::web
