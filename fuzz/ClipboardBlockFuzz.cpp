// The reader of clipboard blocks: any bytes under our format paste some
// whole shapes or none, and the pasted shapes are exactly the selection.

#include "model/ModelMgr.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/MessageLoop.h"
#include "platform/ui/Style.h"
#include "view/LayoutMgr.h"

#include <cstdlib>

namespace {

struct Canvas {
    pv::ui::headless::HeadlessBackend backend{{1024, 768}};
    pv::LayoutMgr view;
    uint32_t format = pv::ui::Clipboard::RegisterFormat("SMART_STATE_FORMAT");

    Canvas() { view.Create(nullptr, {0, 0, 600, 500}, pv::ui::Style::Visible); }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Canvas canvas;
    pv::ModelMgr& model = canvas.view.GetModelMgr();
    pv::ui::Clipboard::Open(nullptr);
    pv::ui::Clipboard::Empty();
    pv::ui::Clipboard::SetData(canvas.format, {data, data + size});
    pv::ui::Clipboard::Close();

    model.Paste();
    pv::ui::DispatchPending();
    if (model.GetSelection().Size() != model.GetModelData().Size() || !model.GetPasteList().empty())
        std::abort();
    model.GetModelData().DeleteAll();
    // A message box that no one answers is noted, not waited for.
    canvas.backend.ClearErrors();
    return 0;
}
