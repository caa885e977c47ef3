/*
 * Copies the parts of nodes and connectors that an edit may alter, and exchanges those copies back
 * in when the edit has to be undone. The Keep methods must run before the edit; they fill one list
 * for nodes and one for connectors and share the set `seen`, so the first copy taken of a shape is
 * the one that counts. Restore puts back nodes, then connectors, and uses the copies up by
 * swapping and moving them, so a journal serves for one putting back.
 */
#include "model/ShapeJournal.h"

#include "model/CollectableList.h"
#include "model/EndableState.h"
#include "model/RectShape.h"
#include "model/RectTracker.h"
#include "model/StartableState.h"
#include "model/Transition.h"
#include "model/ViewServices.h"
#include "platform/ui/Window.h"

#include <utility>

namespace pv {

std::vector<ShapeJournal::Watched<Transition>>
ShapeJournal::WatchAll(const std::vector<Transition*>& list) {
    std::vector<Watched<Transition>> watched;
    watched.reserve(list.size());
    for (Transition* t : list)
        watched.push_back(Watched<Transition>{t, t->Watch()});
    return watched;
}

void ShapeJournal::KeepMoveOf(const CollectableList& selection) {
    for (Collectable* member : selection.Snapshot()) {
        if (auto* connector = dynamic_cast<Transition*>(member)) {
            KeepConnector(*connector);
            continue;
        }
        auto* node = dynamic_cast<RectShape*>(member);
        if (!node)
            continue;
        KeepNode(*node);
        // A node can be both startable and endable, so both lists are tried. A connector between
        // two selected nodes is met from each side and kept once.
        if (auto* startable = dynamic_cast<StartableState*>(node)) {
            for (Transition* t : startable->outgoing)
                KeepConnector(*t);
        }
        if (auto* endable = dynamic_cast<EndableState*>(node)) {
            for (Transition* t : endable->incoming)
                KeepConnector(*t);
        }
    }
}

void ShapeJournal::KeepConnector(Transition& connector) {
    if (seen.contains(&connector))
        return;
    auto kept = std::make_unique<ConnectorState>();
    kept->connector = Watched<Transition>{&connector, connector.Watch()};
    kept->route = connector.route;
    if (const HitArea* region = connector.GetRegion())
        kept->region = *region;
    kept->regionHasLabel = connector.regionHasLabel;
    kept->scrollProbe = connector.scrollProbe;
    // A free end keeps the default Watched, whose null shape makes Gone false, so RestoreConnector
    // puts it back as null.
    if (StartableState* source = connector.source)
        kept->source = Watched<StartableState>{source, dynamic_cast<Shape&>(*source).Watch()};
    if (EndableState* target = connector.target)
        kept->target = Watched<EndableState>{target, dynamic_cast<Shape&>(*target).Watch()};
    kept->sourceKey = connector.sourceKey;
    kept->targetKey = connector.targetKey;
    // Room is made before `seen` changes, so a failed allocation here or in the insert leaves the
    // connector in neither; the push then needs no new storage.
    connectors.reserve(connectors.size() + 1);
    seen.insert(&connector);
    connectors.push_back(std::move(kept));
    // KeepNode copies the node's lists but does not keep the connectors in them, so this goes no
    // further than the two ends.
    if (StartableState* source = connector.source)
        KeepNode(dynamic_cast<RectShape&>(*source));
    if (EndableState* target = connector.target)
        KeepNode(dynamic_cast<RectShape&>(*target));
}

void ShapeJournal::KeepNode(RectShape& node) {
    if (seen.contains(&node))
        return;
    NodeState kept;
    kept.node = Watched<RectShape>{&node, node.Watch()};
    kept.rect = node.rect;
    if (auto* connectable = dynamic_cast<Connectable*>(&node))
        kept.points = connectable->connectionPoints;
    if (auto* startable = dynamic_cast<StartableState*>(&node)) {
        // Kept twice: the watched copy tells later which connectors still exist, the plain one is
        // the storage swapped into the node.
        kept.outgoing = WatchAll(startable->outgoing);
        kept.outgoingList = startable->outgoing;
    }
    if (auto* endable = dynamic_cast<EndableState*>(&node)) {
        kept.incoming = WatchAll(endable->incoming);
        kept.incomingList = endable->incoming;
    }
    nodes.reserve(nodes.size() + 1);
    seen.insert(&node);
    nodes.push_back(std::move(kept));
}

void ShapeJournal::Restore() noexcept {
    for (NodeState& kept : nodes)
        RestoreNode(kept);
    for (auto& kept : connectors)
        RestoreConnector(*kept);
    // Repainted as a whole: the edit may have painted anywhere.
    for (NodeState& kept : nodes) {
        if (kept.node.Gone() || !kept.node.shape->GetView())
            continue;
        if (ui::Window* window = kept.node.shape->GetView()->GetWindow();
            window && window->IsCreated())
            window->Invalidate(ui::Erase::Yes);
        break;
    }
}

void ShapeJournal::PutBackList(std::vector<Transition*>& into, std::vector<Transition*>& made,
                               const std::vector<Watched<Transition>>& kept) noexcept {
    // `made` starts with as many entries as `kept`, so the resize can only shrink it and allocates
    // nothing. With A, B, C kept and B gone, A and C land in places 0 and 1 and `left` ends at 2.
    std::size_t left = 0;
    for (std::size_t i = 0; i < kept.size(); ++i) {
        if (!kept[i].Gone())
            made[left++] = kept[i].shape;
    }
    made.resize(left);
    into.swap(made);
}

void ShapeJournal::RestoreNode(NodeState& kept) noexcept {
    if (kept.node.Gone())
        return;
    RectShape& node = *kept.node.shape;
    node.rect = kept.rect;
    node.heldShort = false;
    if (auto* connectable = dynamic_cast<Connectable*>(&node))
        connectable->connectionPoints.swap(kept.points);
    if (auto* startable = dynamic_cast<StartableState*>(&node))
        PutBackList(startable->outgoing, kept.outgoingList, kept.outgoing);
    if (auto* endable = dynamic_cast<EndableState*>(&node))
        PutBackList(endable->incoming, kept.incomingList, kept.incoming);
    // A selected node's tracker has a rectangle of its own, derived again here, once the node's is
    // back.
    if (node.tracker && node.IsSelected())
        node.tracker->rect = node.GetClientRect();
    node.BoundsChanged();
}

void ShapeJournal::RestoreConnector(ConnectorState& kept) noexcept {
    if (kept.connector.Gone())
        return;
    Transition& connector = *kept.connector.shape;
    connector.route.Swap(kept.route);
    // A connector kept without a region must also lose any region the edit gave it.
    if (kept.region)
        connector.SetRegion(std::move(*kept.region));
    else
        connector.TakeRegion();
    connector.regionHasLabel = kept.regionHasLabel;
    connector.scrollProbe = kept.scrollProbe;
    connector.dragSegment = Transition::kNoSegment;
    // An end deleted since it was kept becomes null instead of a dangling pointer.
    connector.source = kept.source.Gone() ? nullptr : kept.source.shape;
    connector.target = kept.target.Gone() ? nullptr : kept.target.shape;
    connector.sourceKey = kept.sourceKey;
    connector.targetKey = kept.targetKey;
    connector.BoundsChanged();
}

} // namespace pv
