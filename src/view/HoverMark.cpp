#include "view/HoverMark.h"

#include "model/Connectable.h"
#include "model/ConnectionPointMark.h"
#include "model/DrawingResources.h"
#include "model/ViewServices.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowDC.h"

namespace pv {

void HoverMark::Show(const Connectable& node, ConnectionPointKey key) {
    const gfx::Point point = view.ModelToClient(node.GetConnectionPoint(key));
    const gfx::Rect square = ConnectionPointMark::Square(ConnectionPointMark::Centre(point, key));
    if (square != shown)
        Hide();
    shown = square;
    Redraw();
}

void HoverMark::Hide() {
    if (shown.IsEmpty())
        return;
    view.InvalidateArea(shown);
    shown = {};
}

void HoverMark::Redraw() const {
    ui::Window* window = view.GetWindow();
    if (shown.IsEmpty() || !window)
        return;
    ui::ClientDC dc(*window);
    dc.SelectPen(DrawingResources::Instance().redPen);
    dc.SelectBrush(gfx::Brush::Null());
    dc.Rectangle(shown);
}

} // namespace pv
