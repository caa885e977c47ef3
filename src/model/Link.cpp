#include "model/Link.h"

#include <cassert>
#include <cstdlib>

namespace pv {

using gfx::Point;
using gfx::Rect;

namespace {

// Half the sum, truncated toward zero, without overflowing for far-apart points.
int32_t Middle(int32_t a, int32_t b) {
    return static_cast<int32_t>((static_cast<int64_t>(a) + b) / 2);
}

// Whether two coordinates are more than one unit apart, without overflowing.
bool MoreThanOneApart(int32_t a, int32_t b) {
    return std::llabs(static_cast<int64_t>(a) - b) > 1;
}

// The handle square around the client pixel of a model point.
Rect HandleAround(Point model, const RouteOwner& owner) {
    Point c = owner.ToClient(model);
    return {c.x - 2, c.y - 2, c.x + 3, c.y + 3};
}

} // namespace

LinkEnds DragPositionsOf(const RouteRecord& segment, Point to) {
    const Point start = segment.start;
    const Point end = segment.end;
    switch (segment.kind) {
    case LinkKind::HLink:
        return {{start.x, to.y}, {end.x, to.y}};
    case LinkKind::VLink:
        return {{to.x, start.y}, {to.x, end.y}};
    case LinkKind::HeadLink:
        return {to, to + (start - end)};
    case LinkKind::TailLink:
        break;
    }
    return {to + (end - start), to};
}

Rect HandleRectOf(const RouteRecord& segment, const RouteOwner& owner) {
    const Point start = segment.start;
    const Point end = segment.end;
    switch (segment.kind) {
    case LinkKind::HLink:
        if (!MoreThanOneApart(start.x, end.x))
            return {};
        return HandleAround({Middle(start.x, end.x), start.y}, owner);
    case LinkKind::VLink:
        if (!MoreThanOneApart(start.y, end.y))
            return {};
        return HandleAround({start.x, Middle(start.y, end.y)}, owner);
    case LinkKind::HeadLink:
        return HandleAround(start, owner);
    case LinkKind::TailLink:
        break;
    }
    return HandleAround(end, owner);
}

// --- Link -----------------------------------------------------------------------------------

Link::Link(LinkKind kind_, const RouteOwner& owner_) : kind(kind_), owner(owner_) {}

Link::~Link() {
    // Destroy the rest of the chain one segment at a time, so that a long route cannot exhaust
    // the stack through nested destructors.
    std::unique_ptr<Link> rest = std::move(next);
    while (rest)
        rest = std::move(rest->next);
}

LinkEnds Link::GetDragPositions(Point to) const {
    return DragPositionsOf({kind, start, end}, to);
}

Rect Link::GetHandleRect() const {
    return HandleRectOf({kind, start, end}, owner);
}

bool Link::HitHandle(Point client) const {
    return GetHandleRect().Contains(client);
}

void Link::Offset(int32_t dx, int32_t dy) {
    start += Point(dx, dy);
    end += Point(dx, dy);
}

Link& Link::InsertAfter(std::unique_ptr<Link> link) {
    Link& added = *link;
    added.prev = this;
    added.next = std::move(next);
    if (added.next)
        added.next->prev = &added;
    next = std::move(link);
    return added;
}

Link& Link::InsertBefore(std::unique_ptr<Link> link) {
    assert(prev && "only a segment with a predecessor can get one inserted before it");
    return prev->InsertAfter(std::move(link));
}

LinkFate Link::TakeOutOfChain() {
    assert(prev && "the head never takes itself out");
    Link* before = prev;
    std::unique_ptr<Link> self = std::move(before->next);
    if (next)
        next->prev = before;
    before->next = std::move(next);
    return LinkFate::Removed; // `self` destroys this segment here
}

LinkFate Link::SetMiddleEnds(Point newStart, Point newEnd) {
    if (newStart == newEnd)
        return TakeOutOfChain();
    start = newStart;
    end = newEnd;
    return LinkFate::Kept;
}

LinkFate Link::StretchToNeighbour(const Link& neighbour) {
    // A collinear neighbour, which only a loop cut leaves, has slid off this segment's line: a
    // perpendicular bridge meets it there, as a stub would.
    if (neighbour.kind == kind) {
        std::unique_ptr<Link> bridge;
        if (kind == LinkKind::HLink)
            bridge = std::make_unique<VLink>(owner);
        else
            bridge = std::make_unique<HLink>(owner);
        if (&neighbour == prev)
            InsertBefore(std::move(bridge)).SetEnds(neighbour.end, start);
        else if (&neighbour == next.get())
            InsertAfter(std::move(bridge)).SetEnds(end, neighbour.start);
        return LinkFate::Kept;
    }
    // Otherwise the segment is perpendicular to the neighbour, so this stretches or shrinks it
    // along its own direction.
    if (&neighbour == prev)
        start = neighbour.end;
    else if (&neighbour == next.get())
        end = neighbour.start;
    return start == end ? TakeOutOfChain() : LinkFate::Kept;
}

void Link::SlideAcross(Point to) {
    int32_t Point::*across = kind == LinkKind::HLink ? &Point::y : &Point::x;
    if (to.*across == start.*across)
        return;
    start.*across = to.*across;
    end.*across = to.*across;

    // A perpendicular middle neighbour stretches to the new line or takes itself out when it
    // shrinks to a point; a stub stays where it is and inserts a bridge.
    bool prevRemoved = prev->JoinNeighbour(*this) == LinkFate::Removed;
    bool nextRemoved = next->JoinNeighbour(*this) == LinkFate::Removed;

    // A neighbour removed from between this segment and a collinear one leaves the two
    // touching end to end: the collinear one is absorbed, at most one on each side. A bridge
    // inserted by a stub also changes the neighbour, but it is perpendicular and never merges.
    if (prevRemoved && prev->kind == kind) {
        prev->TakeOutOfChain();
        start = prev->end;
    }
    if (nextRemoved && next->kind == kind) {
        next->TakeOutOfChain();
        end = next->start;
    }
}

// --- HLink ----------------------------------------------------------------------------------

HLink::HLink(const RouteOwner& owner_) : Link(LinkKind::HLink, owner_) {}

LinkFate HLink::SetEnds(Point newStart, Point newEnd) {
    return SetMiddleEnds(newStart, newEnd);
}

LinkFate HLink::JoinNeighbour(Link& neighbour) {
    return StretchToNeighbour(neighbour);
}

void HLink::MoveTo(Point to) {
    SlideAcross(to);
}

LinkFate HLink::RemoveFromChain() {
    return TakeOutOfChain();
}

// --- VLink ----------------------------------------------------------------------------------

VLink::VLink(const RouteOwner& owner_) : Link(LinkKind::VLink, owner_) {}

LinkFate VLink::SetEnds(Point newStart, Point newEnd) {
    return SetMiddleEnds(newStart, newEnd);
}

LinkFate VLink::JoinNeighbour(Link& neighbour) {
    return StretchToNeighbour(neighbour);
}

void VLink::MoveTo(Point to) {
    SlideAcross(to);
}

LinkFate VLink::RemoveFromChain() {
    return TakeOutOfChain();
}

// --- HeadLink -------------------------------------------------------------------------------

HeadLink::HeadLink(const RouteOwner& owner_) : Link(LinkKind::HeadLink, owner_) {}

LinkFate HeadLink::SetEnds(Point newStart, Point newEnd) {
    if (newStart != newEnd) {
        start = newStart;
        end = newEnd;
    }
    return LinkFate::Kept;
}

LinkFate HeadLink::JoinNeighbour(Link& neighbour) {
    assert(&neighbour == next.get() && "the head joins only the segment after it");
    // The bridge is perpendicular to the neighbour; a bridge of zero length takes itself out
    // again, so nothing changes while the joint still holds.
    switch (neighbour.Kind()) {
    case LinkKind::VLink:
        InsertAfter(std::make_unique<HLink>(owner)).SetEnds(end, neighbour.Start());
        break;
    case LinkKind::HLink:
        InsertAfter(std::make_unique<VLink>(owner)).SetEnds(end, neighbour.Start());
        break;
    case LinkKind::TailLink: {
        if (neighbour.Start() == end)
            break;
        // Horizontal first, at the height of the head's end; either leg vanishes when it has
        // zero length, which leaves the other in place. Inserting right after the head in
        // reverse order gives head, across, down, tail.
        Link& down = InsertAfter(std::make_unique<VLink>(owner));
        Link& across = InsertAfter(std::make_unique<HLink>(owner));
        Point corner(neighbour.Start().x, end.y);
        across.SetEnds(end, corner);
        down.SetEnds(corner, neighbour.Start());
        break;
    }
    case LinkKind::HeadLink:
        assert(false && "a route has one head");
        break;
    }
    return LinkFate::Kept;
}

void HeadLink::MoveTo(Point) {}

void HeadLink::Offset(int32_t dx, int32_t dy) {
    Link::Offset(dx, dy);
    for (Link* link = next.get(); link; link = link->Next())
        link->Offset(dx, dy);
}

LinkFate HeadLink::RemoveFromChain() {
    return LinkFate::Kept;
}

void HeadLink::MoveEnds(Point newStart, Point newEnd) {
    if (start == newStart && end == newEnd)
        return;
    Link& neighbour = *next;
    switch (neighbour.Kind()) {
    case LinkKind::VLink:
    case LinkKind::HLink:
        // Move the end across the neighbour first, so that the neighbour's move finds the
        // joint still holding and inserts no bridge; then the neighbour stretches to the new
        // end.
        if (neighbour.Kind() == LinkKind::VLink)
            end.x = newEnd.x;
        else
            end.y = newEnd.y;
        neighbour.MoveTo(newEnd);
        end = newEnd;
        next->JoinNeighbour(*this);
        start = newStart;
        break;
    case LinkKind::TailLink: {
        // No middle segment: bridge to the tail as JoinNeighbour does, from the new end.
        Link& down = InsertAfter(std::make_unique<VLink>(owner));
        Link& across = InsertAfter(std::make_unique<HLink>(owner));
        start = newStart;
        end = newEnd;
        Point corner(neighbour.Start().x, newEnd.y);
        across.SetEnds(newEnd, corner);
        down.SetEnds(corner, neighbour.Start());
        break;
    }
    case LinkKind::HeadLink:
        assert(false && "a route has one head");
        break;
    }
}

// --- TailLink -------------------------------------------------------------------------------

TailLink::TailLink(const RouteOwner& owner_) : Link(LinkKind::TailLink, owner_) {}

LinkFate TailLink::SetEnds(Point newStart, Point newEnd) {
    if (newStart != newEnd)
        MoveEnds(newStart, newEnd);
    return LinkFate::Kept;
}

LinkFate TailLink::JoinNeighbour(Link& neighbour) {
    assert(&neighbour == prev && "the tail joins only the segment before it");
    switch (neighbour.Kind()) {
    case LinkKind::VLink:
        InsertBefore(std::make_unique<HLink>(owner)).SetEnds(neighbour.End(), start);
        break;
    case LinkKind::HLink:
        InsertBefore(std::make_unique<VLink>(owner)).SetEnds(neighbour.End(), start);
        break;
    case LinkKind::HeadLink:
    case LinkKind::TailLink:
        break;
    }
    return LinkFate::Kept;
}

void TailLink::MoveTo(Point) {}

LinkFate TailLink::RemoveFromChain() {
    return LinkFate::Kept;
}

void TailLink::MoveEnds(Point newStart, Point newEnd) {
    if (start == newStart && end == newEnd)
        return;
    Link& neighbour = *prev;
    switch (neighbour.Kind()) {
    case LinkKind::VLink:
    case LinkKind::HLink:
        if (neighbour.Kind() == LinkKind::VLink)
            start.x = newStart.x;
        else
            start.y = newStart.y;
        neighbour.MoveTo(newStart);
        start = newStart;
        prev->JoinNeighbour(*this);
        end = newEnd;
        break;
    case LinkKind::HeadLink:
        end = newEnd;
        start = newStart;
        neighbour.JoinNeighbour(*this);
        break;
    case LinkKind::TailLink:
        assert(false && "a route has one tail");
        break;
    }
}

} // namespace pv
