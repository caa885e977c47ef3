#include "DiagramCanvas.h"

#include "model/DiagramStream.h"
#include "model/ReadError.h"
#include "persist/DiagramDocument.h"
#include "platform/ui/InputCodes.h"
#include "platform/ui/MessageBox.h"

#include <new>
#include <utility>

namespace pv::apps {

namespace {

// The size the editor container gives the canvas view.
constexpr gfx::Rect kViewRect{0, 0, 600, 500};

} // namespace

DiagramCanvas::DiagramCanvas() {
    backend.SetInputSource([this] {
        const ui::MessageBoxWindow* box = ui::MessageBoxWindow::Open();
        if (!box)
            return false;
        notices.push_back(box->Text());
        backend.Key(ui::Vk::Return);
        return true;
    });
    view.Create(nullptr, kViewRect, ui::Style::Visible | ui::Style::HScroll | ui::Style::VScroll);
}

std::string DiagramCanvas::Load(std::string lines) {
    DiagramStream stream(std::move(lines));
    int16_t zoom = view.GetZoom();
    std::string message;
    try {
        ReadDocument(stream, view.GetModelMgr(), zoom);
    } catch (const ReadOutOfMemory&) {
        // The command ends with its out-of-memory message, not with a
        // diagram said to be unreadable.
        throw std::bad_alloc();
    } catch (const ReadError& error) {
        message = error.what();
    } catch (...) {
        message = "Loading the pathvane failed";
    }
    view.SetZoom(zoom);
    return message;
}

} // namespace pv::apps
