#pragma once

// A node of the flow: a connectable rectangle with a name, on the node
// layer. The kinds that connectors may leave or enter add their lists of
// connectors through StartableState and EndableState, which share one State
// as a virtual base.

#include "model/ConnectableRectShape.h"
#include "resources/ResourceIds.h"

#include <string>

namespace pv {

class State : public ConnectableRectShape {
public:
    // The node menu's "Delete" and "Properties..." commands.
    static constexpr uint32_t kDeleteCommand = ID_STATE_DELETE;
    static constexpr uint32_t kPropertiesCommand = ID_STATE_PROPERTIES;
    // The question asked before a node or a connector is
    // deleted from its menu.
    static constexpr uint32_t kConfirmDeletionText = IDS_CONFIRM_DELETE;

    void Write(DiagramStream& stream) const override;
    void Read(DiagramStream& stream) override;
    // Also tells the registry of the name restored.
    void Restore(DiagramStream& stream) override;
    // Delete asks "Please confirm deletion" (Yes/No, No the default) and on
    // Yes deletes the node with its connectors; other commands do nothing.
    void OnCommand(uint32_t commandId) override;

    const State* AsState() const override { return this; }
    const std::string& GetName() const { return name; }
    void SetName(std::string name_);

protected:
    State(int32_t id_, ViewServices* view_, const gfx::Rect& rect_, std::string name_)
        : ConnectableRectShape(id_, view_, rect_, kNodeLayer), name(std::move(name_)) {}
    State() { layer = kNodeLayer; }

    // Deletes the node (and its connectors) through the model manager after
    // asking; false when the user did not answer Yes.
    bool ConfirmAndDelete();
    // Takes the name and tells the registry, which keeps the nodes' names.
    void Rename(std::string name_);

    std::string name;
};

} // namespace pv
