#pragma once

// The segments of a connector's route: a doubly linked chain of a head stub at the source node,
// horizontal and vertical middle segments, and a tail stub at the target node. There is no
// global router: every change of the route is a sequence of local steps carried out by the
// segments on themselves and their neighbours.
//
// Ownership runs along the chain: the route (Route.h) owns the head, and every segment owns the
// segment after it. A segment that takes itself out of the chain hands its successor to its
// predecessor and is destroyed on the spot, so an operation that reports LinkFate::Removed has
// destroyed the segment it was called on, and the caller must not touch it again. MoveTo,
// Offset and the stubs' MoveEnds never destroy the segment they are called on.

#include "model/RouteOwner.h"
#include "model/RouteRecord.h"
#include "platform/gfx/Geometry.h"

#include <cstdint>
#include <memory>

namespace pv {

class Route;

// Whether the segment an operation was called on still exists afterwards.
enum class LinkFate { Kept, Removed };

// The start and end a segment would have if dragged to a point.
struct LinkEnds {
    gfx::Point start;
    gfx::Point end;
};

// The start and end a segment would have if dragged to the model point: a middle segment slides
// across its direction, a stub moves whole with the point at its outer end.
LinkEnds DragPositionsOf(const RouteRecord& segment, gfx::Point to);
// A segment's handle square in the owner's client pixels: around the start of the head, the end
// of the tail, the middle of a middle segment more than one unit long; (0, 0, 0, 0) for a shorter
// one, which has no handle.
gfx::Rect HandleRectOf(const RouteRecord& segment, const RouteOwner& owner);

class Link {
public:
    virtual ~Link();
    Link(const Link&) = delete;
    Link& operator=(const Link&) = delete;

    // Sets both points. A middle segment given two equal points takes itself out instead.
    virtual LinkFate SetEnds(gfx::Point newStart, gfx::Point newEnd) = 0;
    // Restores the joint with a neighbour that has just moved.
    virtual LinkFate JoinNeighbour(Link& neighbour) = 0;
    // DragPositionsOf and HandleRectOf this segment.
    LinkEnds GetDragPositions(gfx::Point to) const;
    gfx::Rect GetHandleRect() const;
    // Whether the client point lies in the handle (right and bottom edges exclusive).
    bool HitHandle(gfx::Point client) const;
    // Slides a middle segment across its direction so that it passes through the model point,
    // dragging its neighbours along; the stubs do nothing.
    virtual void MoveTo(gfx::Point to) = 0;
    // Moves the segment by the offset; the head moves the whole route.
    virtual void Offset(int32_t dx, int32_t dy);
    // A middle segment unlinks and destroys itself; the stubs do nothing.
    virtual LinkFate RemoveFromChain() = 0;

    gfx::Point Start() const { return start; }
    gfx::Point End() const { return end; }
    Link* Prev() const { return prev; }
    Link* Next() const { return next.get(); }
    LinkKind Kind() const { return kind; }

protected:
    Link(LinkKind kind_, const RouteOwner& owner_);

    // Links a new segment between this one and its successor and returns it.
    Link& InsertAfter(std::unique_ptr<Link> link);
    // Links a new segment between this one and its predecessor and returns it.
    Link& InsertBefore(std::unique_ptr<Link> link);
    // Joins the neighbours directly and destroys this segment; their points do not change.
    LinkFate TakeOutOfChain();
    // What HLink and VLink share; `kind` tells them apart.
    LinkFate SetMiddleEnds(gfx::Point newStart, gfx::Point newEnd);
    LinkFate StretchToNeighbour(const Link& neighbour);
    void SlideAcross(gfx::Point to);

    gfx::Point start;
    gfx::Point end;
    Link* prev = nullptr;
    std::unique_ptr<Link> next;
    const LinkKind kind;
    const RouteOwner& owner;

private:
    friend class Route;
};

// Horizontal middle segment.
class HLink : public Link {
public:
    explicit HLink(const RouteOwner& owner_);

    LinkFate SetEnds(gfx::Point newStart, gfx::Point newEnd) override;
    LinkFate JoinNeighbour(Link& neighbour) override;
    void MoveTo(gfx::Point to) override;
    LinkFate RemoveFromChain() override;
};

// Vertical middle segment.
class VLink : public Link {
public:
    explicit VLink(const RouteOwner& owner_);

    LinkFate SetEnds(gfx::Point newStart, gfx::Point newEnd) override;
    LinkFate JoinNeighbour(Link& neighbour) override;
    void MoveTo(gfx::Point to) override;
    LinkFate RemoveFromChain() override;
};

// The stub at the source end, first in the chain; normally one unit long, away from the source
// connection point.
class HeadLink : public Link {
public:
    explicit HeadLink(const RouteOwner& owner_);

    // Sets both points unless they are equal (then nothing).
    LinkFate SetEnds(gfx::Point newStart, gfx::Point newEnd) override;
    // Inserts a bridge after itself toward the neighbour that moved.
    LinkFate JoinNeighbour(Link& neighbour) override;
    void MoveTo(gfx::Point to) override;
    void Offset(int32_t dx, int32_t dy) override;
    LinkFate RemoveFromChain() override;

    // The source end moved: the head runs from `newStart` to `newEnd` and the chain follows.
    void MoveEnds(gfx::Point newStart, gfx::Point newEnd);
};

// The stub at the target end, last in the chain; normally one unit long, toward the target
// connection point.
class TailLink : public Link {
public:
    explicit TailLink(const RouteOwner& owner_);

    // MoveEnds unless the points are equal (then nothing).
    LinkFate SetEnds(gfx::Point newStart, gfx::Point newEnd) override;
    // Inserts a bridge before itself toward the neighbour that moved.
    LinkFate JoinNeighbour(Link& neighbour) override;
    void MoveTo(gfx::Point to) override;
    LinkFate RemoveFromChain() override;

    // The target end moved: the tail runs from `newStart` to `newEnd` and the chain follows.
    void MoveEnds(gfx::Point newStart, gfx::Point newEnd);
};

} // namespace pv
