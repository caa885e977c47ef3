#include "view/HoverMark.h"

#include "model/Connectable.h"
#include "model/ConnectionPointMark.h"
#include "model/DrawingResources.h"
#include "model/ViewServices.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowDC.h"

#include <new>

namespace pv {

void HoverMark::Show(const Connectable& node, ConnectionPointKey key) {
    const gfx::Point point = view.ModelToClient(node.GetConnectionPoint(key));
    const gfx::Rect square = ConnectionPointMark::Square(ConnectionPointMark::Centre(point, key));
    if (square != shown || !ViewUnchanged())
        Hide();
    shown = square;
    shownAtScroll = view.GetScrollPosition();
    shownAtZoom = view.Zoom();
    Draw();
}

void HoverMark::Hide() {
    if (shown.IsEmpty())
        return;
    view.InvalidateArea(shown);
    shown = {};
}

void HoverMark::Redraw() {
    if (ViewUnchanged())
        Draw();
    else
        Hide();
}

bool HoverMark::ViewUnchanged() const {
    return view.GetScrollPosition() == shownAtScroll && view.Zoom() == shownAtZoom;
}

void HoverMark::Draw() const {
    ui::Window* window = view.GetWindow();
    if (shown.IsEmpty() || !window)
        return;
    // The mark only shows where the pointer is: one that memory cannot
    // draw is left out rather than ending the pointer's gesture with the
    // out-of-memory message.
    try {
        ui::ClientDC dc(*window);
        dc.SelectPen(DrawingResources::Instance().redPen);
        dc.SelectBrush(gfx::Brush::Null());
        dc.Rectangle(shown);
    } catch (const std::bad_alloc&) {
    }
}

} // namespace pv
