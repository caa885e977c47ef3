#pragma once

// A task node: 13 x 15 model units showing its task type's image and its
// name. Connectors leave it from the right edge of the image and enter it
// at the left edge, 3 units below the top.

#include "model/EndableState.h"
#include "model/StartableState.h"

#include <functional>
#include <string>

namespace pv {

struct TaskType;

class GenericState : public StartableState, public EndableState {
public:
    static constexpr gfx::Rect kDefaultRect{0, 0, 13, 15};
    static constexpr const char* kDefaultTaskType = "SEND_DOC";

    GenericState(int32_t id_, ViewServices* view_, const gfx::Rect& rect_, std::string name_);
    // For reading: filled by Read.
    GenericState();
    // Deletes the incoming connectors, then the outgoing ones.
    ~GenericState() override;

    // "Task" and the next value of a counter shared by the whole process,
    // which starts at 1 and is never reset. Values for which `taken`
    // answers true are passed over, and used up as the others are.
    static std::string NextTaskName(const std::function<bool(int32_t)>& taken = {});

    void Write(DiagramStream& stream) const override;
    void Read(DiagramStream& stream) override;
    // The task image centred at the top, the name centred below it, then
    // the selection frame. A type not in the catalogue has no image.
    void Draw(gfx::DeviceContext& dc) override;
    const GenericState* AsTask() const override { return this; }
    std::string_view GetClassName() const override { return "GenericState"; }
    // "Properties..." edits the task; the rest as State.
    void OnCommand(uint32_t commandId) override;
    void OnLButtonDblClk(uint32_t flags, gfx::Point clientPoint) override;
    // Re-lays out the points; outgoing connectors follow, then incoming.
    void OnRectChanged(const gfx::Rect& oldRect, RectChange change) override;
    // (2, SideRight) and (2, SideLeft), on the edges of the 7 x 7 image
    // area 3 units below the top.
    void LayoutConnectionPoints() override;

    const std::string& GetTaskType() const { return taskType; }
    void SetTaskType(std::string key);
    // The catalogue record of the task type, or none.
    const TaskType* FindTaskType() const;
    // The task type's targetScoped flag; false for a type not in the
    // catalogue.
    bool IsTargetScoped() const;
    // Runs the task properties dialog and applies the result.
    void EditProperties();

private:
    std::string taskType = kDefaultTaskType;
};

} // namespace pv
