#pragma once

// The connector: joins a node that connectors may leave (its source) to one
// that they may enter (its target), carries a connector type of the
// catalogue, and is drawn as an orthogonal route of segments (Route.h) from
// a one-unit stub at the source to a one-unit stub at the target, ending in
// an arrow head, with the type's name as a label at the middle of the route.
//
// Ends. Each end is attached (its node set, and the connector listed in
// that node's outgoing or incoming list) or loose (none). An end comes loose
// when its node stays behind in a move, when the target end is placed on
// empty canvas, or when the id it was read or pasted with names no node of
// the kind the end needs (a target id naming a start node, an id naming a
// connector or nothing at all); a loose end keeps its stub where it was. A
// connector with a loose end is drawn with the red dash-dot-dot pen.
//
// Routes. A route read from diagram text is built exactly as stored. One
// that the segment rules cannot work on (see Route::IsWellFormed: one head
// record first, the one tail record last, joined horizontal and vertical
// records of non-zero length between them) is replaced by a fresh route, as
// a connector just drawn there would get: the three-segment stub, then each
// end placed as FollowSource and FollowTarget place it. An attached end goes
// to its node's connection point; a loose end goes to the point the stored
// route gave it (its first point for the source end, its last point for the
// target end). The fresh route also becomes the description from which a
// failed untangling rebuilds.
//
// Everything in client pixels (the hit region, the handles, the drawing)
// needs the view; without one those operations do nothing.

#include "model/ComplexShape.h"
#include "model/ConnectionPointKey.h"
#include "model/DragImage.h"
#include "model/Route.h"
#include "model/RouteOwner.h"
#include "model/RouteRecord.h"
#include "model/StoredRoute.h"
#include "platform/gfx/Color.h"
#include "platform/gfx/Geometry.h"
#include "resources/ResourceIds.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace pv {

namespace gfx {
class Pen;
}
namespace ui {
class Window;
}

class EndableState;
class StartableState;
struct ConnectorType;

class Transition : public ComplexShape, public RouteOwner {
public:
    // ID_TRANSITION_DELETE, and ID_STATE_PROPERTIES, which the menu-owner
    // window passes for the connector menu's "Properties".
    static constexpr uint32_t kDeleteCommand = ID_TRANSITION_DELETE;
    static constexpr uint32_t kPropertiesCommand = ID_STATE_PROPERTIES;
    // Loop cuts tried before the route is given up and rebuilt.
    static constexpr int kUntanglePasses = 5;
    static constexpr const char* kUnrecoverableText =
        "UnRecoverable error in the transition.. Re constructing...";
    // The fill of the handles, and of the label's background, when selected.
    static constexpr gfx::Color kHandleColor = gfx::Rgb(0, 0, 255);
    static constexpr gfx::Color kSelectedLabelColor = gfx::Rgb(255, 255, 255);
    // Client coordinates are kept within this bound, far beyond any window,
    // so that handles, regions and arrow heads never overflow.
    static constexpr int32_t kClientLimit = 1 << 28;

    // A connector being drawn from start to end (model units): layer 40, no
    // nodes, source key (1, bottom), target key (1, top), no type, and the
    // description head start -> start + (0, 1), vertical start + (0, 1) ->
    // end, tail end - (0, 1) -> end.
    Transition(int32_t id_, ViewServices* view_, gfx::Point start, gfx::Point end);
    // For reading: id 0, no view, empty fields; Read fills them.
    Transition();
    // Leaves both nodes' lists; the segments go with the connector.
    ~Transition() override;

    // The connector record: reference points, end node ids (0 for a loose
    // end), connection point keys, every segment head first, the type key
    // or "NONE".
    void Write(DiagramStream& stream) const override;
    // Reads the connector record. Throws "Invalid File" when the text ends
    // or a value cannot be read before the tail's segment line. A type key
    // the catalogue does not have gives no type.
    void Read(DiagramStream& stream) override;
    // Rebuilds the region when the scroll position or zoom changed since it
    // was built, or when it was built without the label before the window
    // existed, then paints on a device context of the view's window that
    // it obtains itself; `dc` only gets a transparent background mode.
    void Draw(gfx::DeviceContext& dc) override;
    std::string_view GetClassName() const override { return "Transition"; }
    // The own id as Shape does; a non-zero source or target id becomes the
    // map's value for it, or 0 (a loose end) when the map has none.
    bool RemapIds(const std::map<int32_t, int32_t>& idMap) override;
    // Delete asks "Please confirm deletion" (Yes/No, stop icon, No the
    // default) and deletes the connector on Yes; Properties edits the type;
    // other commands do nothing.
    void OnCommand(uint32_t commandId) override;
    // On a selected connector's handle (TransitionDrag.cpp): the tail's
    // drags the target end onto another node (ReconnectTarget), a middle
    // segment's drags that segment sideways (DragSegment), the head's starts
    // nothing. Off the handles nothing happens: a connector moves only with
    // a selection that a node drags. A connector not yet selected joins the
    // selection and goes to the top of its layer first.
    void OnLButtonDown(uint32_t flags, gfx::Point clientPoint) override;
    void OnLButtonDblClk(uint32_t flags, gfx::Point clientPoint) override;
    // Over a handle of a selected connector the cursor of that handle:
    // west-east for a vertical segment, north-south for a horizontal one,
    // the end-handle cursor for the tail. The shape cursor everywhere else.
    // Always true.
    bool OnSetCursor(ui::Window* window, uint32_t hitTestCode, uint32_t message) override;
    // Attaches the ends named by the ids read, builds the route and the
    // region, and repaints.
    void OnAttached() override;
    // Attaches the ends only.
    void OnAttachedWithoutView() override;
    // Takes the record's fields and lets go of the route and of an end whose
    // node the record does not name; OnAttached takes the ends the record
    // names and builds the route it holds.
    void Restore(DiagramStream& stream) override;
    // The largest x and y of the route's points; (0, 0) before the route is
    // built.
    gfx::Point GetModelExtent() const override;
    // Selection and deselection repaint the handles; a move takes the route
    // along (NotifyMove). Drag feedback shows the route's outline in
    // not-XOR, displaced by the drag (the picture is taken at the first
    // feedback of a drag); the end of the drag erases it.
    void Notify(NotifyCode code, gfx::Point offset) override;
    // Called by the tracker of a handle drag on every pointer move, before
    // it redraws: while the tail is dragged over a node that connectors may
    // enter, the point jumps to that node's connection point, marked by the
    // red square; otherwise the point snaps to whole model units and no
    // square is shown.
    virtual void OnDrag(gfx::Point& clientPoint);
    // (P - scroll origin) * zoom on each axis, kept within kClientLimit; the
    // point as it is without a view.
    gfx::Point ToClient(gfx::Point model) const override;

    StartableState* GetSource() const { return source; }
    EndableState* GetTarget() const { return target; }
    ConnectionPointKey GetSourceKey() const { return sourceKey; }
    ConnectionPointKey GetTargetKey() const { return targetKey; }
    const ConnectorType* GetConnectorType() const { return connectorType; }
    gfx::Point GetCreationStart() const { return creationStart; }
    gfx::Point GetCreationEnd() const { return creationEnd; }
    // The ids the ends were read or remapped with (0: none).
    int32_t GetSourceId() const { return sourceId; }
    int32_t GetTargetId() const { return targetId; }
    // The ids the ends are attached by, for a connector not yet attached.
    void NameEnds(int32_t source_, int32_t target_) {
        sourceId = source_;
        targetId = target_;
    }
    const StoredRoute& GetRoute() const { return route; }
    // The handle square of a segment of the route in client pixels
    // (HandleRectOf).
    gfx::Rect HandleRect(const RouteRecord& segment) const;
    // The connection-point square shown now; empty when none.
    gfx::Rect GetHighlightRect() const { return feedback ? feedback->highlightRect : gfx::Rect{}; }
    const DragImage& GetDragImage() const;
    // The route as created or read; rebuilt from when untangling fails.
    const StoredRoute& GetRouteDescription() const { return routeDescription; }

    // Attach the end to the node at its connection point `key`, letting go
    // of the node it had; the route is not changed (FollowSource and
    // FollowTarget move it).
    void AttachSource(StartableState& node, ConnectionPointKey key);
    void AttachTarget(EndableState& node, ConnectionPointKey key);
    // Re-route the end to its node's connection point, one unit outward in
    // the direction of the key's side, and untangle. Nothing for a loose end
    // or before the route is built.
    void FollowSource();
    void FollowTarget();
    // Lets go of the target and puts the loose end at the client point. The
    // region is not rebuilt.
    void PlaceTargetEnd(gfx::Point clientPoint);
    // The default type for the source's and target's task types: none for a
    // source that is not a task. Repaints the label when the type changed.
    void ResetConnectorType();
    // The type is one of the source task type's own connector types and is
    // target-scoped; false for a source that is not a task.
    bool IsTypeTargetScoped() const;
    // Runs the connector properties dialog for a connector leaving a task
    // and applies the choice. A target that is not a task (or none) passes
    // an empty task type. Nothing for a source that is not a task.
    void EditProperties();
    // After every change of the route: untangles it, then rebuilds the
    // region and repaints the old and the new one.
    void RouteChanged();

    // The route and the arrow head, with `pen` or, when none, grey for a
    // connector with both ends attached and red dash-dot-dot otherwise.
    // Corners between middle segments are rounded; the joints with the
    // stubs stay square.
    void DrawRoute(gfx::DeviceContext& dc, const gfx::Pen* pen) const;
    // What Draw paints on the window's context: the route, the handles of
    // a selected connector and the label, on white or, when selected, on
    // the handle blue (the context's background colour after the handles).
    void Paint(gfx::DeviceContext& dc) const;
    // The 7 x 7 client square around the handle of segment n / 2 (head
    // counted as 0, n segments); around the client origin when that
    // segment has no handle. Empty before the route is built.
    gfx::Rect GetMiddleHandleRect() const;
    // The hit region: every segment grown by 4 pixels, the arrow head's
    // surroundings, the middle handle and the label.
    void RebuildRegion();
    void InvalidateHandles() const;

    // The point one model unit from the corner toward its neighbour, or the
    // corner itself when that leg is shorter than two units.
    static gfx::Point PointBeforeCorner(gfx::Point neighbour, gfx::Point corner);
    // The quarter circle from a to b (client pixels) that bulges toward the
    // corner c; a straight line when a or b is the corner.
    static void DrawCorner(gfx::DeviceContext& dc, gfx::Point a, gfx::Point c, gfx::Point b);
    // Where two axis-parallel segments cross, touch or overlap; none when
    // they do not meet.
    static std::optional<gfx::Point> SegmentsMeet(const RouteRecord& a, const RouteRecord& b);

private:
    // The handle drags, and the feedback they and selection drags show
    // (TransitionDrag.cpp), of the segment at a position of the route.
    // Each drag runs a tracker's nested loop, after which it goes on only
    // while its segment is still the one pressed.
    void ReconnectTarget(std::size_t tail, gfx::Point clientPoint);
    // OnDrag, for as long as the connector exists.
    std::function<void(gfx::Point&)> DragCallback();
    void DragSegment(std::size_t position, gfx::Point clientPoint);
    void ShowHighlight(gfx::Point centre, gfx::DeviceContext& dc);
    void EraseHighlight(gfx::DeviceContext& dc);
    void ShowMoveOutline(gfx::Point offset);
    void EndMoveOutline();

    // Runs `edit` on a chain made from the route, which then keeps the
    // chain's segments: memory that runs out in the middle of the segment
    // rules leaves the route as it was. A segment known by its position
    // (dragSegment) may be another one after the edit.
    template <class Edit> void EditRoute(Edit edit) {
        Route edited(*this);
        edited.Assign(route.Segments());
        edit(edited);
        StoredRoute kept(edited);
        route.Swap(kept);
        dragSegment = kNoSegment;
    }
    // The nodes named by sourceId and targetId, when they are of the kind
    // the end needs.
    void ResolveEnds();
    // Builds the chain from the description, or a fresh route when the
    // description is not one the rules can work on.
    void BuildRoute();
    void BuildFreshRoute();
    // Up to kUntanglePasses loop cuts; when every one cut a loop, tells the
    // user and rebuilds the route from the description.
    void Untangle();
    // Cuts the route short where two non-neighbouring middle segments meet
    // (earliest first segment, latest second one); false for a clean route.
    bool CutFirstLoop();
    // Cuts the segments between those at the two positions out, the two
    // meeting at `meet`.
    void CutLoop(std::size_t first, std::size_t second, gfx::Point meet);
    void MoveWithSelection(gfx::Point offset);
    gfx::Point WithinCoordinateLimit(gfx::Point offset) const;
    // Rebuilds the region and repaints what it covered before and after.
    void ReplaceRegion();
    bool ConfirmAndDelete();
    // Paint, with the label's extent when it is known already.
    void PaintWithLabel(gfx::DeviceContext& dc, std::optional<gfx::Size> extent) const;
    // The label's extent measured with the font selected in dc, or on a
    // device context of the window with the label font, as the view
    // remembers it.
    gfx::Size LabelExtent(gfx::DeviceContext& dc) const;
    gfx::Size WindowLabelExtent(ui::Window& window) const;
    // The label's rectangle for its extent: centred above the middle handle.
    gfx::Rect LabelRect(gfx::Size extent) const;
    // (1 + scroll origin) * zoom on each axis.
    gfx::Point ScrollProbe() const;

    gfx::Point creationStart;
    gfx::Point creationEnd;
    StartableState* source = nullptr;
    EndableState* target = nullptr;
    ConnectionPointKey sourceKey;
    ConnectionPointKey targetKey;
    // The route's segments, head first.
    StoredRoute route;
    // The position of the segment whose handle was pressed last; cleared
    // whenever the route changes.
    static constexpr std::size_t kNoSegment = SIZE_MAX;
    std::size_t dragSegment = kNoSegment;
    // What drags show besides the route, made at the first drag that shows
    // it (Feedback): most connectors of a large diagram are never dragged.
    struct DragFeedback {
        // The client square of the connection point marked in not-XOR while
        // the tail is dragged; empty when none.
        gfx::Rect highlightRect;
        // The route's outline while a selection is dragged.
        DragImage dragImage;
    };
    DragFeedback& Feedback();
    std::unique_ptr<DragFeedback> feedback;
    // ScrollProbe when the region was last built.
    gfx::Point scrollProbe;
    // The region was built with the label, measured on the view's window.
    bool regionHasLabel = false;
    // Shares its segments with the route while the two are the same, as
    // after a read.
    StoredRoute routeDescription;
    int32_t sourceId = 0;
    int32_t targetId = 0;
    const ConnectorType* connectorType = nullptr;

    // Keeps and puts back the state an edit changes.
    friend class ShapeJournal;
    friend void ClearSource(Transition& transition);
    friend void ClearTarget(Transition& transition);
};

} // namespace pv
