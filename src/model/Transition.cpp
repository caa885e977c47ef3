#include "model/Transition.h"

#include "catalogue/TaskTypes.h"
#include "catalogue/TypeRules.h"
#include "model/DiagramStream.h"
#include "model/DrawingResources.h"
#include "model/EditRecorder.h"
#include "model/EndableState.h"
#include "model/GenericState.h"
#include "model/ReadError.h"
#include "model/ShapeRegistry.h"
#include "model/StartableState.h"
#include "model/TransitionCalls.h"
#include "model/ViewServices.h"
#include "platform/gfx/DeviceContext.h"
#include "platform/ui/DialogResult.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Resources.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowDC.h"
#include "resources/ResourceIds.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cstdlib>

namespace pv {

using gfx::Point;
using gfx::Rect;

namespace {

// How far the hit area reaches around each segment, and across the tail
// around the arrow head, in pixels.
constexpr int32_t kSegmentReach = 4;
constexpr int32_t kArrowReach = 8;
// Half the base of the drawn arrow head, and its length, in pixels.
constexpr int32_t kArrowHalfBase = 3;
// The label sits in a band this high above the middle handle, as wide as
// it needs up to kLabelWidth.
constexpr int32_t kLabelHeight = 15;
constexpr int32_t kLabelWidth = 1000;

bool IsSide(uint16_t side) {
    return side >= SideTop && side <= SideLeft;
}

// A fresh stub is laid out this far inside the coordinate bound, so that
// its description is always one the segment rules accept.
constexpr int32_t kStubMargin = 8;

int32_t ClampClient(int64_t v) {
    return static_cast<int32_t>(
        std::clamp<int64_t>(v, -Transition::kClientLimit, Transition::kClientLimit));
}

Point ClampTo(Point p, int32_t limit) {
    return {std::clamp(p.x, -limit, limit), std::clamp(p.y, -limit, limit)};
}

// The description of a connector drawn from start to end.
std::array<RouteRecord, 3> DrawnDescription(Point start, Point end) {
    return {{{LinkKind::HeadLink, start, start + Point{0, 1}},
             {LinkKind::VLink, start + Point{0, 1}, end},
             {LinkKind::TailLink, end - Point{0, 1}, end}}};
}

// The end of a segment with the smaller x, or the smaller y when both x are
// equal, and the other end.
struct Ends {
    Point lo;
    Point hi;
};

Ends Ordered(const RouteRecord& segment) {
    const Point s = segment.start;
    const Point e = segment.end;
    const bool startFirst = s.x < e.x || (s.x == e.x && s.y <= e.y);
    return startFirst ? Ends{s, e} : Ends{e, s};
}

// The end's node when it is a task node, and that task's type; none for
// any other node or a loose end.
template <class Node> const GenericState* TaskAt(const Node* node) {
    return node ? node->AsTask() : nullptr;
}

const TaskType* TaskTypeOf(const GenericState* task) {
    return task ? task->FindTaskType() : nullptr;
}

} // namespace

Transition::Transition(int32_t id_, ViewServices* view_, Point start, Point end)
    : ComplexShape(id_, view_, kConnectorLayer), creationStart(start),
      creationEnd(end), sourceKey{1, SideBottom}, targetKey{1, SideTop},
      routeDescription(DrawnDescription(start, end)) {}

Rect Transition::HandleRect(const RouteRecord& segment) const {
    return HandleRectOf(segment, *this);
}

Transition::Transition() {
    layer = kConnectorLayer;
}

Transition::~Transition() {
    if (source)
        source->RemoveTransition(this);
    if (target)
        target->RemoveTransition(this);
}

void Transition::Write(DiagramStream& stream) const {
    Shape::Write(stream);
    auto numbers = [&stream](std::initializer_list<int32_t> values) {
        bool first = true;
        for (int32_t v : values) {
            if (!first)
                stream.WriteText(" ");
            stream.WriteInt(v);
            first = false;
        }
        stream.EndLine();
    };
    numbers({creationStart.x, creationStart.y, creationEnd.x, creationEnd.y});
    // Once attached, the ids are those of the nodes the ends hold now.
    const bool attached = registry != nullptr;
    numbers({attached ? (source ? source->GetId() : 0) : sourceId,
             attached ? (target ? target->GetId() : 0) : targetId});
    stream.WriteUShort(sourceKey.side);
    stream.WriteText(" ");
    stream.WriteUShort(sourceKey.index);
    stream.WriteText(" ");
    stream.WriteUShort(targetKey.side);
    stream.WriteText(" ");
    stream.WriteUShort(targetKey.index);
    stream.EndLine();
    auto segment = [&stream](LinkKind kind, gfx::Point start, gfx::Point end) {
        for (int32_t v : {static_cast<int32_t>(kind), start.x, start.y, end.x, end.y}) {
            stream.WriteInt(v);
            stream.WriteText(" ");
        }
        stream.EndLine();
    };
    for (const RouteRecord& r : (route.Empty() ? routeDescription : route).Segments())
        segment(r.kind, r.start, r.end);
    stream.WriteLine(connectorType ? std::string_view(connectorType->key) : "NONE");
}

void Transition::Read(DiagramStream& stream) {
    Shape::Read(stream);
    creationStart.x = stream.ReadInt();
    creationStart.y = stream.ReadInt();
    creationEnd.x = stream.ReadInt();
    creationEnd.y = stream.ReadInt();
    stream.SkipLine();
    sourceId = stream.ReadInt();
    targetId = stream.ReadInt();
    stream.SkipLine();
    sourceKey.side = stream.ReadUShort();
    sourceKey.index = stream.ReadUShort();
    targetKey.side = stream.ReadUShort();
    targetKey.index = stream.ReadUShort();
    // An end on a side that is none of the four has no direction in which
    // its stub could leave the node.
    if (!stream.Failed() && (!IsSide(sourceKey.side) || !IsSide(targetKey.side)))
        throw ReadError(kInvalidFile);
    stream.SkipLine();
    routeDescription.Clear();
    // Most routes have a handful of segments: one allocation while they are
    // read, and then one of their exact size, kept as long as the connector.
    constexpr std::size_t kUsualSegments = 8;
    std::vector<RouteRecord> records;
    records.reserve(kUsualSegments);
    connectorType = nullptr;
    // A failed read would never reach the end of the text, so it ends the
    // record as the end of the text does.
    while (!stream.Failed() && !stream.AtEnd()) {
        RouteRecord r;
        r.kind = static_cast<LinkKind>(stream.ReadShort());
        r.start.x = stream.ReadInt();
        r.start.y = stream.ReadInt();
        r.end.x = stream.ReadInt();
        r.end.y = stream.ReadInt();
        stream.SkipLine();
        if (stream.Failed())
            break;
        records.push_back(r);
        if (r.kind == LinkKind::TailLink) {
            const std::string key = stream.ReadLine();
            if (stream.Failed())
                break;
            routeDescription = StoredRoute(records);
            connectorType = TaskTypes::Instance().FindConnectorType(key);
            return;
        }
    }
    throw ReadError(kInvalidFile);
}

void Transition::Draw(gfx::DeviceContext& dc) {
    dc.SetBkMode(gfx::BkMode::Transparent);
    if (!view)
        return;
    // The region is in client pixels, so it follows scrolling and zooming;
    // one built before the window existed lacks the label.
    ui::Window* window = view->GetWindow();
    const bool labelMissing = connectorType && !regionHasLabel && window && window->IsCreated();
    if (ScrollProbe() != scrollProbe || labelMissing)
        RebuildRegion();
    if (!window || !window->IsCreated())
        return;
    // Everything Paint draws lies in the region once the label is part of
    // it, so a connector whose region misses the client area would draw
    // nothing: out of sight it costs next to nothing.
    if (const HitArea* shown = GetRegion();
        shown && (regionHasLabel || !connectorType) &&
        !shown->BoundingBox().Intersects(window->GetClientRect()))
        return;
    ui::ClientDC windowDC(*window);
    PaintWithLabel(windowDC,
                   connectorType ? std::optional(WindowLabelExtent(*window)) : std::nullopt);
}

bool Transition::RemapIds(const std::map<int32_t, int32_t>& idMap) {
    Shape::RemapIds(idMap);
    auto remap = [&idMap](int32_t& nodeId) {
        if (nodeId == 0)
            return;
        auto found = idMap.find(nodeId);
        nodeId = found == idMap.end() ? 0 : found->second;
    };
    remap(sourceId);
    remap(targetId);
    return true;
}

void Transition::OnCommand(uint32_t commandId) {
    if (commandId == kDeleteCommand)
        ConfirmAndDelete();
    else if (commandId == kPropertiesCommand)
        EditProperties();
}

void Transition::OnLButtonDblClk(uint32_t, Point) {
    EditProperties();
}

void Transition::OnAttached() {
    ResolveEnds();
    BuildRoute();
    RebuildRegion();
    Invalidate();
    // An edit history that restores the connector builds its route here.
    ExtentChanged();
}

void Transition::OnAttachedWithoutView() {
    ResolveEnds();
}

// An end that stays on its node keeps its place in the node's list, the
// order in which the export takes a node's connectors.
void Transition::Restore(DiagramStream& stream) {
    dragSegment = kNoSegment;
    route.Clear();
    Read(stream);
    if (source && source->GetId() != sourceId) {
        source->RemoveTransition(this);
        source = nullptr;
    }
    if (target && target->GetId() != targetId) {
        target->RemoveTransition(this);
        target = nullptr;
    }
}

Point Transition::GetModelExtent() const {
    if (route.Empty())
        return {};
    Point far = route.Head().start;
    for (const RouteRecord& r : route.Segments()) {
        for (const Point p : {r.start, r.end}) {
            far.x = std::max(far.x, p.x);
            far.y = std::max(far.y, p.y);
        }
    }
    return far;
}

void Transition::Notify(NotifyCode code, Point offset) {
    switch (code) {
    case NotifyDeselect:
    case NotifySelect:
        InvalidateHandles();
        break;
    case NotifyMove:
        MoveWithSelection(offset);
        break;
    case NotifyDragFeedback:
        ShowMoveOutline(offset);
        break;
    case NotifyEndDrag:
        EndMoveOutline();
        break;
    case NotifyMoveDone:
        // A node held short of the offset brings its end back itself.
        break;
    }
}

Point Transition::ToClient(Point model) const {
    if (!view)
        return model;
    const Point client = view->ModelToClient(model);
    return {ClampClient(client.x), ClampClient(client.y)};
}

// The node lists the connector before the connector names it, and the old
// node lets go only then: when the list cannot grow, nothing has changed.
// (A node attached again lists the connector once, at the end.)
void Transition::AttachSource(StartableState& node, ConnectionPointKey key) {
    NoteChange(EditKind::Ends);
    node.AddTransition(this);
    if (source)
        source->RemoveTransition(this);
    source = &node;
    sourceKey = key;
}

void Transition::AttachTarget(EndableState& node, ConnectionPointKey key) {
    NoteChange(EditKind::Ends);
    node.AddTransition(this);
    if (target)
        target->RemoveTransition(this);
    target = &node;
    targetKey = key;
}

void Transition::FollowSource() {
    if (!source || route.Empty())
        return;
    NoteChange(EditKind::Route);
    // The area about to be left must be the current one.
    RebuildRegion();
    const Point p = source->GetConnectionPoint(sourceKey);
    EditRoute([&](Route& edited) { edited.Head()->MoveEnds(p, StepOutward(p, sourceKey.side)); });
    RouteChanged();
}

void Transition::FollowTarget() {
    if (!target || route.Empty())
        return;
    NoteChange(EditKind::Route);
    RebuildRegion();
    const Point p = target->GetConnectionPoint(targetKey);
    EditRoute([&](Route& edited) { edited.Tail()->MoveEnds(StepOutward(p, targetKey.side), p); });
    RouteChanged();
}

void Transition::PlaceTargetEnd(Point clientPoint) {
    NoteChange(EditKind::Ends);
    if (target)
        target->RemoveTransition(this);
    if (!view || route.Empty())
        return;
    const Point p = view->ClientToModel(clientPoint);
    EditRoute([&](Route& edited) { edited.Tail()->MoveEnds(StepOutward(p, targetKey.side), p); });
    ExtentChanged();
}

void Transition::ResetConnectorType() {
    const ConnectorType* reset =
        DefaultConnectorType(TaskTypeOf(TaskAt(source)), TaskTypeOf(TaskAt(target)));
    if (reset == connectorType)
        return;
    NoteChange(EditKind::ConnectorType);
    connectorType = reset;
    ReplaceRegion();
}

bool Transition::IsTypeTargetScoped() const {
    return pv::IsTypeTargetScoped(TaskTypeOf(TaskAt(source)), connectorType);
}

void Transition::EditProperties() {
    const GenericState* sourceTask = TaskAt(source);
    if (!sourceTask || !view)
        return;
    const GenericState* targetTask = TaskAt(target);
    const std::string targetType = targetTask ? targetTask->GetTaskType() : std::string();
    const ConnectorType* chosen = connectorType;
    const ui::Watched alive = Watch();
    const bool saved = view->RunConnectorProperties(sourceTask->GetTaskType(), targetType, chosen);
    if (alive.IsGone() || !saved)
        return;
    if (chosen != connectorType)
        NoteChange(EditKind::ConnectorType);
    connectorType = chosen;
    RouteChanged();
}

void Transition::RouteChanged() {
    NoteChange(EditKind::Route);
    dragSegment = kNoSegment;
    // A segment slid onto the line of a collinear neighbour that runs back
    // over it absorbs that neighbour and shrinks to a point, which no rule
    // of the segments takes out.
    if (route.HasZeroLengthSegment())
        EditRoute([](Route& edited) { edited.RemoveZeroLengthSegments(); });
    const ui::Watched alive = Watch();
    Untangle();
    if (alive.IsGone())
        return;
    ReplaceRegion();
    ExtentChanged();
}

void Transition::DrawRoute(gfx::DeviceContext& dc, const gfx::Pen* pen) const {
    if (route.Empty())
        return;
    const DrawingResources& resources = DrawingResources::Instance();
    if (!pen)
        pen = source && target ? &resources.greyPen : &resources.redDashPen;
    const gfx::Pen oldPen = dc.SelectPen(*pen);
    const gfx::BkMode oldMode = dc.SetBkMode(gfx::BkMode::Transparent);

    // P0 is the head's start, then the end of every segment.
    std::vector<Point> points{route.Head().start};
    for (const RouteRecord& r : route.Segments())
        points.push_back(r.end);
    const std::size_t n = points.size();

    dc.MoveTo(ToClient(points[0]));
    dc.LineTo(ToClient(points[1]));
    if (n <= 4) {
        for (std::size_t i = 2; i + 2 <= n; ++i)
            dc.LineTo(ToClient(points[i]));
    } else {
        for (std::size_t i = 2; i + 3 <= n; ++i) {
            const Point a = ToClient(PointBeforeCorner(points[i - 1], points[i]));
            const Point b = ToClient(PointBeforeCorner(points[i + 1], points[i]));
            dc.LineTo(a);
            DrawCorner(dc, a, ToClient(points[i]), b);
            dc.MoveTo(b);
        }
        dc.LineTo(ToClient(points[n - 2]));
    }
    dc.MoveTo(ToClient(points[n - 2]));
    dc.LineTo(ToClient(points[n - 1]));

    // The base is shifted along x whatever the tail's direction.
    const Point s = ToClient(route.Tail().start);
    const Point e = ToClient(route.Tail().end);
    const Point base{s.x + kArrowHalfBase, s.y};
    const Point across = s.y == e.y ? Point{0, kArrowHalfBase} : Point{kArrowHalfBase, 0};
    const std::array<Point, 3> arrow{base - across, e, base + across};
    const gfx::Brush oldBrush = dc.SelectBrush(gfx::Brush::Grey());
    dc.Polygon(arrow);
    dc.SelectBrush(oldBrush);
    dc.SelectPen(oldPen);
    dc.SetBkMode(oldMode);
}

void Transition::Paint(gfx::DeviceContext& dc) const {
    PaintWithLabel(dc, std::nullopt);
}

void Transition::PaintWithLabel(gfx::DeviceContext& dc, std::optional<gfx::Size> extent) const {
    if (route.Empty())
        return;
    DrawRoute(dc, nullptr);
    if (IsSelected()) {
        for (const RouteRecord& r : route.Segments().subspan(1))
            dc.FillSolidRect(HandleRect(r), kHandleColor);
    }
    if (!connectorType || !view)
        return;
    // The background stays opaque: white, or the handles' blue when
    // selected, on which the label is white to stay readable (black on that
    // blue has a contrast of 2.4 : 1, white 8.6 : 1).
    const gfx::Font oldFont = dc.SelectFont(view->GetLabelFont());
    const gfx::Color oldText =
        IsSelected() ? dc.SetTextColor(kSelectedLabelColor) : dc.GetTextColor();
    Rect label = LabelRect(extent ? *extent : LabelExtent(dc));
    dc.DrawText(connectorType->displayName, label, gfx::TextFormat::SingleLine);
    if (IsSelected())
        dc.SetTextColor(oldText);
    dc.SelectFont(oldFont);
}

Rect Transition::GetMiddleHandleRect() const {
    if (route.Empty())
        return {};
    const Rect handle = HandleRect(route.Segments()[route.Count() / 2]);
    const Point c{(handle.left + handle.right) / 2, (handle.top + handle.bottom) / 2};
    return {c.x - 3, c.y - 3, c.x + 4, c.y + 4};
}

void Transition::RebuildRegion() {
    if (!view || route.Empty())
        return;
    ui::Window* window = view->GetWindow();
    const bool withLabel = connectorType && window && window->IsCreated();
    HitArea rebuilt;
    // The segments, the middle handle and the label.
    rebuilt.Reserve(route.Count() + 1 + (withLabel ? 1 : 0));
    for (const RouteRecord& r : route.Segments())
        rebuilt.AddRect(
            Rect(ToClient(r.start), ToClient(r.end)).Normalized().Inflate(kSegmentReach));

    const Point s = ToClient(route.Tail().start);
    const Point e = ToClient(route.Tail().end);
    const Point b = s + s - e;
    const Point across = s.y == e.y ? Point{0, kArrowReach} : Point{kArrowReach, 0};
    rebuilt.AddTriangle({b - across, e, b + across});

    rebuilt.AddRect(GetMiddleHandleRect());
    if (withLabel)
        rebuilt.AddRect(LabelRect(WindowLabelExtent(*window)));
    // Nothing is replaced until the new region is whole. The scroll probe is
    // what Draw compares, so that the first paint after the attach does not
    // build every region again for the same scroll position and zoom.
    const Point probe = ScrollProbe();
    SetRegion(std::move(rebuilt));
    regionHasLabel = withLabel;
    scrollProbe = probe;
}

void Transition::InvalidateHandles() const {
    if (!view)
        return;
    for (const RouteRecord& r : route.Segments()) {
        if (const Rect handle = HandleRect(r); !handle.IsEmpty())
            view->InvalidateArea(handle);
    }
}

Point Transition::PointBeforeCorner(Point neighbour, Point corner) {
    const int64_t dx = int64_t{neighbour.x} - corner.x;
    const int64_t dy = int64_t{neighbour.y} - corner.y;
    if (dy == 0) {
        if (dx >= 2)
            return {corner.x + 1, corner.y};
        if (dx <= -2)
            return {corner.x - 1, corner.y};
        return corner;
    }
    if (dx != 0)
        return corner;
    if (dy >= 2)
        return {corner.x, corner.y + 1};
    if (dy <= -2)
        return {corner.x, corner.y - 1};
    return corner;
}

void Transition::DrawCorner(gfx::DeviceContext& dc, Point a, Point c, Point b) {
    if (b == c) {
        dc.MoveTo(a);
        dc.LineTo(c);
        return;
    }
    if (a == c) {
        dc.MoveTo(c);
        dc.LineTo(b);
        return;
    }
    Rect r = Rect(a, b).Normalized();
    const int32_t w = r.Width();
    const int32_t h = r.Height();
    if (w == 0 || h == 0)
        return;
    Point start = a;
    Point end = b;
    if (c.x > a.x || c.x > b.x) {
        // The corner is on the right.
        if (a.y < b.y)
            std::swap(start, end);
        r.left -= w;
        if (c.y < b.y || c.y < a.y)
            r.bottom += h;
        else
            r.top -= h;
    } else {
        if (b.y < a.y)
            std::swap(start, end);
        r.right += w;
        if (b.y < c.y || a.y < c.y)
            r.top -= h;
        else
            r.bottom += h;
    }
    dc.Arc(r, start, end);
}

std::optional<Point> Transition::SegmentsMeet(const RouteRecord& first, const RouteRecord& second) {
    const auto [a, aHi] = Ordered(first);
    const auto [b, bHi] = Ordered(second);
    if (a.x >= b.x) {
        if (bHi.x >= a.x && a.y <= b.y && b.y <= aHi.y)
            return Point{a.x, b.y};
        if (a.x > b.x)
            return std::nullopt;
    }
    if (aHi.x >= b.x && b.y <= a.y && a.y <= bHi.y)
        return Point{b.x, a.y};
    return std::nullopt;
}

void Transition::ResolveEnds() {
    if (!registry)
        return;
    // Linked as AttachSource links: the node's list first.
    if (sourceId != 0 && !source) {
        Shape* named = registry->Lookup(sourceId);
        if (StartableState* node = named ? named->AsSource() : nullptr) {
            node->AddTransition(this);
            source = node;
        }
    }
    if (targetId != 0 && !target) {
        Shape* named = registry->Lookup(targetId);
        if (EndableState* node = named ? named->AsTarget() : nullptr) {
            node->AddTransition(this);
            target = node;
        }
    }
}

void Transition::BuildRoute() {
    dragSegment = kNoSegment;
    const std::span<const RouteRecord> stored = routeDescription.Segments();
    if (!Route::IsWellFormed(stored)) {
        BuildFreshRoute();
        return;
    }
    // A route read back as it was written is its description.
    if (Route::BuildsAsStored(stored)) {
        route = routeDescription;
        return;
    }
    Route built(*this);
    built.Build(stored);
    StoredRoute kept(built);
    route.Swap(kept);
}

void Transition::BuildFreshRoute() {
    // A loose end keeps the point the stored route gave it, within the
    // bound the rules work in.
    const Point storedFirst =
        routeDescription.Empty() ? creationStart : routeDescription.Head().start;
    const Point storedLast = routeDescription.Empty() ? creationEnd : routeDescription.Tail().end;
    const Point from = source ? source->GetConnectionPoint(sourceKey)
                              : ClampTo(storedFirst, Route::kCoordinateLimit);
    const Point to = target ? target->GetConnectionPoint(targetKey)
                            : ClampTo(storedLast, Route::kCoordinateLimit);

    const Point stub = ClampTo(from, Route::kCoordinateLimit - kStubMargin);
    // Built aside, so that the route and its description change together.
    Route fresh(*this);
    [[maybe_unused]] const bool built =
        fresh.Build(DrawnDescription(stub - Point{0, 4}, stub + Point{0, 4}));
    assert(built && "a drawn connector's stub is always a valid route");
    fresh.Head()->MoveEnds(from, StepOutward(from, sourceKey.side));
    fresh.Tail()->MoveEnds(StepOutward(to, targetKey.side), to);
    StoredRoute kept(fresh);
    route = kept;
    routeDescription.Swap(kept);
}

void Transition::Untangle() {
    for (int pass = 0; pass < kUntanglePasses; ++pass) {
        if (!CutFirstLoop())
            return;
    }
    const ui::Watched alive = Watch();
    ui::MessageBox(view ? view->GetWindow() : nullptr, kUnrecoverableText);
    if (alive.IsGone())
        return;
    BuildRoute();
}

bool Transition::CutFirstLoop() {
    if (route.Empty())
        return false;
    const std::span<const RouteRecord> segments = route.Segments();
    const std::size_t tail = segments.size() - 1;
    for (std::size_t a = 1; a < tail; ++a) {
        for (std::size_t b = tail - 1; b > a + 1; --b) {
            const std::optional<Point> meet = SegmentsMeet(segments[a], segments[b]);
            if (!meet)
                continue;
            CutLoop(a, b, *meet);
            return true;
        }
    }
    return false;
}

void Transition::CutLoop(std::size_t first, std::size_t second, Point meet) {
    EditRoute([&](Route& edited) {
        Link* a = edited.At(first);
        Link* b = edited.At(second);
        edited.RemoveBetween(*a, *b);
        const Point bEnd = b->End();
        // Either segment may shrink to a point and take itself out; b
        // outlives a's removal, which hands b on to a's predecessor.
        a->SetEnds(a->Start(), meet);
        b->SetEnds(meet, bEnd);
    });
}

void Transition::MoveWithSelection(Point offset) {
    if (route.Empty())
        return;
    NoteChange(EditKind::Route);
    RebuildRegion();
    // An end whose node stays behind comes loose; the route keeps its shape.
    if (source && !source->IsSelected())
        source->RemoveTransition(this);
    if (target && !target->IsSelected())
        target->RemoveTransition(this);
    offset = WithinCoordinateLimit(offset);
    EditRoute([&](Route& edited) { edited.Head()->Offset(offset.x, offset.y); });
    RouteChanged();
}

// Lowers the offset where the route would otherwise pass the coordinates a
// diagram text may hold, which the reader would refuse.
Point Transition::WithinCoordinateLimit(Point offset) const {
    constexpr int64_t kLimit = Route::kCoordinateLimit;
    int64_t left = kLimit, top = kLimit, right = -kLimit, bottom = -kLimit;
    for (const RouteRecord& r : route.Segments()) {
        for (const Point p : {r.start, r.end}) {
            left = std::min<int64_t>(left, p.x);
            top = std::min<int64_t>(top, p.y);
            right = std::max<int64_t>(right, p.x);
            bottom = std::max<int64_t>(bottom, p.y);
        }
    }
    auto within = [](int64_t by, int64_t low, int64_t high) {
        const int64_t least = -kLimit - low;
        const int64_t most = std::max(least, kLimit - high);
        return static_cast<int32_t>(std::clamp(by, least, most));
    };
    return {within(offset.x, left, right), within(offset.y, top, bottom)};
}

void Transition::ReplaceRegion() {
    if (!GetRegion() || !view)
        return;
    // The old region stays until the new one is whole.
    const gfx::Rect old = GetRegion()->BoundingBox();
    RebuildRegion();
    view->InvalidateArea(old);
    Invalidate();
}

bool Transition::ConfirmAndDelete() {
    const ui::Watched alive = Watch();
    const int answer =
        ui::MessageBox(view ? view->GetWindow() : nullptr, ui::LoadResourceText(IDS_CONFIRM_DELETE),
                       ui::MessageBoxFlags::YesNo | ui::MessageBoxFlags::IconStop |
                           ui::MessageBoxFlags::DefaultButton2);
    if (answer != ui::IDYES || alive.IsGone() || !registry)
        return false;
    return registry->DeleteShape(*this);
}

// The measured extent lies at the top left of the rectangle it is measured
// in, wherever that is: only its size is kept.
gfx::Size Transition::LabelExtent(gfx::DeviceContext& dc) const {
    Rect label(0, -kLabelHeight, kLabelWidth, 0);
    dc.DrawText(connectorType->displayName, label, gfx::TextFormat::CalcRect);
    return {label.Width(), label.Height()};
}

gfx::Size Transition::WindowLabelExtent(ui::Window& window) const {
    return view->LabelExtent(connectorType->displayName, [&] {
        ui::ClientDC dc(window);
        dc.SelectFont(view->GetLabelFont());
        return LabelExtent(dc);
    });
}

Rect Transition::LabelRect(gfx::Size extent) const {
    const Rect middle = GetMiddleHandleRect();
    const Rect label(middle.left, middle.top - kLabelHeight, middle.left + extent.cx,
                     middle.top - kLabelHeight + extent.cy);
    return label.Offset(-extent.cx / 2, 0);
}

Point Transition::ScrollProbe() const {
    return view->ModelToPixels(view->AddScrollOffset({1, 1}));
}

// The calls that nodes and the factory make into the connector.

bool IsTransitionSelected(const Transition& transition) {
    return transition.IsSelected();
}

void FollowSource(Transition& transition, StartableState&) {
    transition.FollowSource();
}

void FollowTarget(Transition& transition, EndableState&) {
    transition.FollowTarget();
}

void ClearSource(Transition& transition) {
    transition.NoteChange(EditKind::Ends);
    transition.source = nullptr;
}

void ClearTarget(Transition& transition) {
    transition.NoteChange(EditKind::Ends);
    transition.target = nullptr;
}

void ResetConnectorType(Transition& transition) {
    transition.ResetConnectorType();
}

bool IsConnectorTypeTargetScoped(const Transition& transition) {
    return transition.IsTypeTargetScoped();
}

void DeleteTransition(Transition& transition) {
    if (ShapeRegistry* registry = transition.GetRegistry())
        registry->DeleteShape(transition);
}

std::unique_ptr<Shape> CreateTransitionForReading() {
    return std::make_unique<Transition>();
}

} // namespace pv
