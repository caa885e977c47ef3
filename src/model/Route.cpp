/*
 * Checks, builds, copies and cuts a chain of segments in which each owns the next through `next`
 * and points back through `prev`; `head` owns the whole and `tail` is a plain pointer to its end.
 * Records come in through Build, which lets each segment's SetEnds apply its rules, or through
 * Assign, which copies points untouched, and Records turns the chain back into them. Both make the
 * new chain aside and take it over last, so an exception on the way leaves the old one in place.
 */
#include "model/Route.h"

#include <cassert>
#include <utility>

namespace pv {

using gfx::Point;

namespace {

bool WithinLimit(int32_t v) {
    return -Route::kCoordinateLimit <= v && v <= Route::kCoordinateLimit;
}

bool WithinLimit(Point p) {
    return WithinLimit(p.x) && WithinLimit(p.y);
}

bool IsMiddle(LinkKind kind) {
    return kind == LinkKind::HLink || kind == LinkKind::VLink;
}

bool HasItsOrientation(const RouteRecord& r) {
    return r.kind == LinkKind::HLink ? r.start.y == r.end.y : r.start.x == r.end.x;
}

} // namespace

Route::Route(const RouteOwner& owner_) : owner(owner_) {}

bool Route::IsWellFormed(std::span<const RouteRecord> records) {
    if (records.size() < 2 || records.size() > kMaxSegments)
        return false;
    for (const RouteRecord& r : records)
        if (!WithinLimit(r.start) || !WithinLimit(r.end) || r.start == r.end)
            return false;
    if (records.front().kind != LinkKind::HeadLink || records.back().kind != LinkKind::TailLink)
        return false;
    // Stops before the tail record, whose start may differ from the end before it; a route of just
    // head and tail skips the loop.
    for (std::size_t i = 1; i + 1 < records.size(); ++i) {
        const RouteRecord& r = records[i];
        if (!IsMiddle(r.kind) || !HasItsOrientation(r) || r.start != records[i - 1].end)
            return false;
    }
    // After a vertical segment ending at (10,20) a tail may start at (10,35), which only stretches
    // that segment, but not at (12,20). With two records `last` is the head, so any tail start
    // passes.
    const RouteRecord& last = records[records.size() - 2];
    Point tailStart = records.back().start;
    if (last.kind == LinkKind::VLink)
        return tailStart.x == last.end.x;
    if (last.kind == LinkKind::HLink)
        return tailStart.y == last.end.y;
    return true;
}

bool Route::BuildsAsStored(std::span<const RouteRecord> records) {
    return records.size() >= 2 && records.back().start == records[records.size() - 2].end;
}

bool Route::Build(std::span<const RouteRecord> records) {
    if (!IsWellFormed(records)) {
        Clear();
        return false;
    }
    auto built = std::make_unique<HeadLink>(owner);
    built->SetEnds(records.front().start, records.front().end);
    Link* last = built.get();
    for (std::size_t i = 1; i + 1 < records.size(); ++i) {
        const RouteRecord& r = records[i];
        std::unique_ptr<Link> link;
        if (r.kind == LinkKind::HLink)
            link = std::make_unique<HLink>(owner);
        else
            link = std::make_unique<VLink>(owner);
        last = &last->InsertAfter(std::move(link));
        // A well-formed middle record has two different points, so the segment stays.
        [[maybe_unused]] LinkFate fate = last->SetEnds(r.start, r.end);
        assert(fate == LinkFate::Kept);
    }
    auto newTail = std::make_unique<TailLink>(owner);
    TailLink* builtTail = newTail.get();
    // The tail joins the chain before it gets its points, because its SetEnds re-routes the
    // segments in front of it.
    last->InsertAfter(std::move(newTail));
    builtTail->SetEnds(records.back().start, records.back().end);
    head = std::move(built);
    tail = builtTail;
    return true;
}

namespace {

std::unique_ptr<Link> MakeLink(LinkKind kind, const RouteOwner& owner) {
    switch (kind) {
    case LinkKind::HLink:
        return std::make_unique<HLink>(owner);
    case LinkKind::VLink:
        return std::make_unique<VLink>(owner);
    case LinkKind::HeadLink:
        return std::make_unique<HeadLink>(owner);
    case LinkKind::TailLink:
        break;
    }
    // Reached for TailLink, and for a value outside the enum.
    return std::make_unique<TailLink>(owner);
}

} // namespace

void Route::Assign(std::span<const RouteRecord> records) {
    if (records.empty()) {
        Clear();
        return;
    }
    auto built = std::make_unique<HeadLink>(owner);
    // Writes the fields directly instead of calling SetEnds, so no segment rule moves a point.
    built->start = records.front().start;
    built->end = records.front().end;
    Link* last = built.get();
    for (const RouteRecord& r : records.subspan(1)) {
        Link& copy = last->InsertAfter(MakeLink(r.kind, owner));
        copy.start = r.start;
        copy.end = r.end;
        last = &copy;
    }
    head = std::move(built);
    // Null when the last record is not a tail, as with a single record, whose segment is the head.
    tail = dynamic_cast<TailLink*>(last);
}

void Route::Clear() {
    tail = nullptr;
    head.reset();
}

std::size_t Route::Count() const {
    std::size_t count = 0;
    for (const Link* link = head.get(); link; link = link->Next())
        ++count;
    return count;
}

Link* Route::At(std::size_t position) const {
    Link* link = head.get();
    for (; link && position > 0; --position)
        link = link->Next();
    return link;
}

std::size_t Route::PositionOf(const Link& link) const {
    std::size_t position = 0;
    for (const Link* at = head.get(); at && at != &link; at = at->Next())
        ++position;
    // For a segment that is not in the route this equals Count().
    return position;
}

std::vector<RouteRecord> Route::Records() const {
    std::vector<RouteRecord> records;
    for (const Link* link = head.get(); link; link = link->Next())
        records.push_back({link->Kind(), link->Start(), link->End()});
    return records;
}

void Route::RemoveBetween(Link& first, Link& last) {
    assert(&first != &last && "a segment cannot be cut out between itself");
    // With nothing between them, going on would move `last` itself into `cut` and destroy it.
    if (first.next.get() == &last)
        return;
    // For A-B-C-D cut between A and D, `cut` takes B and with it C, then C hands D over to A. C is
    // reached through `last.prev`, so it is read before that pointer changes.
    Link* beforeLast = last.prev;
    std::unique_ptr<Link> cut = std::move(first.next);
    first.next = std::move(beforeLast->next);
    last.prev = &first;
    // `cut` now holds the segments from the one after `first` to the one before `last`, and
    // destroys them here.
}

void Route::RemoveZeroLengthSegments() {
    if (!head)
        return;
    for (Link* link = head->Next(); link && link != tail;) {
        // Read first, since the segment may be gone after RemoveFromChain.
        Link* next = link->Next();
        if (link->Start() == link->End())
            link->RemoveFromChain();
        link = next;
    }
}

} // namespace pv
