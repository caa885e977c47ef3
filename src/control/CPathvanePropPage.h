#pragma once

// The editor container: the child dialog (template 200, no controls) that
// fills the control and holds the canvas view. It is the one place where
// the diagram crosses between the control's one-line property text and the
// multi-line diagram text: it loads text into the canvas, saves the canvas
// as text, switches the canvas to read-only and fetches the process
// definition. Loading and saving errors are shown here, in OK message
// boxes titled "Pathvane".
//
// The same class is the control's property page; a fresh instance shows
// its own empty canvas and exchanges nothing with the control.

#include "platform/ole/Guid.h"
#include "platform/ui/Dialog.h"
#include "view/LayoutMgr.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace pv {

using ole::operator""_guid;

class CPathvanePropPage : public ui::Dialog {
public:
    static constexpr ole::Guid kClassId = "{1BEA5B4D-8092-4B02-85CE-543872D7F7DC}"_guid;
    static constexpr const char* kProgId = "PATHVANE.PathvanePropPage.1";
    // The control id of the canvas view's window (ID_CANVAS_VIEW).
    static constexpr int32_t kCanvasViewId = 4566;

    // LoadSchema's answers.
    static constexpr int16_t kLoaded = 0;
    static constexpr int16_t kReaderMessage = 1;
    static constexpr int16_t kLoadFailed = 2;

    // The view object, and with it the model manager, exist from here on;
    // the windows come with CreateModeless.
    CPathvanePropPage();

    // The page's caption, string 200 ("General").
    static std::string Caption();

    // Reads the one-line text ("-br-" for each line break) into the
    // canvas's model. The reader's own message, shown, gives
    // kReaderMessage (memory that runs out shows "Unknown Error reading");
    // any other failure shows "Loading the pathvane failed" and gives
    // kLoadFailed. The model then holds what the reader left in it, and the
    // canvas's edit history is empty either way.
    int16_t LoadSchema(std::string_view text_);
    // The canvas as one-line diagram text; empty after a failure, whose
    // message has been shown. Memory that runs out shows nothing and passes
    // std::bad_alloc on.
    std::string SaveSchema();
    // Non-zero makes the canvas a viewer.
    void SetReadOnly(int16_t readOnly);
    // The process-definition XML; empty, with `message` saying why, when
    // the diagram fails the export's checks.
    std::string GetFlowXml(std::string& message);

    LayoutMgr& GetView() { return view; }

protected:
    // Creates the canvas view's window: "QLFlow", child, visible, both
    // scroll bars and a sizing border, (0, 0, 600, 500), id 4566.
    int OnCreate() override;
    // The view fills the container.
    void OnSize(int32_t width, int32_t height) override;
    bool OnEraseBkgnd(gfx::DeviceContext& dc) override;

private:
    void ShowMessage(const std::string& text_);

    LayoutMgr view;
};

} // namespace pv
