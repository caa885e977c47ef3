#pragma once

// The mark that shows a person where a connector can start: while the
// pointer is over a connection point of a node that connectors may leave,
// the red square of that point (ConnectionPointMark) is on the canvas. It
// is drawn in plain red without a fill, so drawing it again changes
// nothing, and it is taken away by repainting what it covered; a repaint
// under a shown mark draws it again.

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
    // Draws the shown mark again, after a repaint.
    void Redraw() const;

    // The client square of the mark; empty when none is shown.
    const gfx::Rect& GetRect() const { return shown; }

private:
    ViewServices& view;
    gfx::Rect shown;
};

} // namespace pv
