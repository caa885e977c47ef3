#pragma once

// Anything that can be a member of a CollectableList and hear what happens
// to the selection.

#include "platform/gfx/Geometry.h"

namespace pv {

// The selection's broadcast codes. Code 3 is not used.
enum NotifyCode : int {
    NotifyDeselect = 0,
    NotifySelect = 1,
    // offset: model units to move by.
    NotifyMove = 2,
    // offset: the drag offset minus the scroll origin.
    NotifyDragFeedback = 4,
    NotifyEndDrag = 5,
    // offset: the one of the NotifyMove just sent. Every member has moved:
    // a node that the canvas's bounds held short of the offset brings its
    // selected connectors, which moved by all of it, back to its points.
    NotifyMoveDone = 6,
};

class Collectable {
public:
    virtual ~Collectable() = default;
    // offset is meaningful only for NotifyMove, NotifyDragFeedback and
    // NotifyMoveDone.
    virtual void Notify(NotifyCode code, gfx::Point offset) = 0;
};

} // namespace pv
