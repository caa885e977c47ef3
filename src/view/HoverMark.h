#pragma once

// The mark that shows a person where a connector can start: while the
// pointer is over a connection point of a node that connectors may leave,
// the red square of that point (ConnectionPointMark) is on the canvas. It
// is drawn in plain red without a fill, so drawing it again changes
// nothing, and it is taken away by repainting what it covered; a repaint
// under a shown mark draws it again. A scroll or a change of zoom moves the
// point away from the square, so the mark goes with the repaint that
// follows; the pointer is then over another place until it moves again.

#include "model/ConnectionPointKey.h"
#include "platform/gfx/Geometry.h"

namespace pv {

class Connectable;
class ViewServices;

class HoverMark {
public:
    explicit HoverMark(ViewServices& view_) : view(view_) {}

    // Shows the mark at the node's connection point `key`, taking it away
    // from where it was shown before.
    void Show(const Connectable& node, ConnectionPointKey key);
    // Takes the mark away; nothing when none is shown.
    void Hide();
    // Draws the shown mark again after a repaint, or forgets it when the
    // view has scrolled or zoomed since it was shown.
    void Redraw();

    // The client square of the mark; empty when none is shown.
    const gfx::Rect& GetRect() const { return shown; }

private:
    // Whether the view still maps the model as when the mark was shown.
    bool ViewUnchanged() const;
    void Draw() const;

    ViewServices& view;
    gfx::Rect shown;
    gfx::Point shownAtScroll;
    int32_t shownAtZoom = 0;
};

} // namespace pv
