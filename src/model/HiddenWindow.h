#pragma once

// The invisible child of the canvas view that owns the shapes' context
// menus. It remembers the shape a menu was opened for and hands the chosen
// command to that shape.

#include "platform/gfx/Geometry.h"
#include "platform/ui/Window.h"
#include "resources/ResourceIds.h"

namespace pv {

class EditRecorder;
class Shape;
class ViewServices;

class HiddenWindow : public ui::Window {
public:
    // The control id of the window (ID_HIDDEN_WINDOW).
    static constexpr int32_t kId = 1234;
    // The shape menus' commands: task "Properties..." and "Delete",
    // connector "Properties" and "Delete".
    static constexpr uint32_t kStateProperties = ID_STATE_PROPERTIES;
    static constexpr uint32_t kStateDelete = ID_STATE_DELETE;
    static constexpr uint32_t kTransitionProperties = ID_TRANSITION_PROPERTIES;
    static constexpr uint32_t kTransitionDelete = ID_TRANSITION_DELETE;

    explicit HiddenWindow(ViewServices& view_) : view(view_) {}
    ~HiddenWindow() override;

    // Creates the window: a child of `parent` without the visible style, at
    // (0, 0), 10 x 10, id kId, no caption. False when it exists already or
    // the parent has no window.
    bool CreateWindow(ui::Window& parent_);

    // The shape that the next shape-menu command addresses.
    void SetTarget(Shape* shape) { target = shape; }
    Shape* GetTarget() const { return target; }
    // The shape is going away: a command arriving later addresses nothing.
    void ForgetTarget(const Shape& shape);

    // Shows the context menu of the shape's kind at the screen point and
    // runs it until it closes: IDR_STATE_MENU for a task node,
    // IDR_TRANSITION_MENU for a
    // connector; the chosen command arrives here afterwards. Nothing without
    // a target, for any other kind of shape (start and end nodes have no
    // menu), or when the menu resource cannot be loaded.
    void ShowShapeMenu(const Shape& shape, gfx::Point screenPoint);

    ViewServices& GetView() const { return view; }
    // The commands of the shape menus are gestures of their own, recorded
    // by this recorder; none: not recorded.
    void SetEditRecorder(EditRecorder* recorder_) { recorder = recorder_; }

    // Every message is one gesture for the recorder.
    intptr_t WindowProc(const ui::Message& msg) override;

protected:
    // Both "Properties" items reach the target as kStateProperties; the two
    // deletes as they are. Nothing without a target.
    bool OnCommand(uint32_t id_, uint32_t notifyCode, ui::Window* control) override;

private:
    Shape* target = nullptr;
    ViewServices& view;
    EditRecorder* recorder = nullptr;
};

} // namespace pv
