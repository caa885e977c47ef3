/*
 * Draws, stores and edits a task node. The task type is held as a catalogue key and looked up
 * again at each use, so a key the catalogue does not know is kept but has no image. When the
 * rectangle changes, the base class handles it first and the connectors follow afterwards, as they
 * attach to the node's connection points. The Properties command and a double-click both lead to
 * EditProperties, which calls NoteChange before it changes the name or the type.
 */
#include "model/GenericState.h"

#include "catalogue/TaskTypes.h"
#include "catalogue/TypeRules.h"
#include "model/DiagramStream.h"
#include "model/EditRecorder.h"
#include "model/Pictures.h"
#include "model/TransitionCalls.h"
#include "model/ViewServices.h"
#include "platform/gfx/DeviceContext.h"
#include "platform/ui/DialogResult.h"
#include "platform/ui/MessageBox.h"

#include <algorithm>

namespace pv {

namespace {

constexpr int32_t kImageSize = 42;
// The name is centred in the part of the node below the image.
constexpr int32_t kNameTop = 43;

} // namespace

GenericState::GenericState(int32_t id_, ViewServices* view_, const gfx::Rect& rect_,
                           std::string name_)
    : State(id_, view_, rect_, std::move(name_)) {}

GenericState::GenericState() : State() {}

GenericState::~GenericState() {
    DeleteIncoming();
    DeleteOutgoing();
}

std::string GenericState::NextTaskName(const std::function<bool(int32_t)>& taken) {
    static int32_t counter = 1;
    int32_t number = counter++;
    // With the counter at 3 and 3 taken, the loop moves on to 4, the result is "Task4" and the
    // next call starts at 5.
    while (taken && taken(number))
        number = counter++;
    return "Task" + std::to_string(number);
}

void GenericState::Write(DiagramStream& stream) const {
    State::Write(stream);
    stream.WriteLine(taskType);
}

void GenericState::Read(DiagramStream& stream) {
    State::Read(stream);
    // The type line comes after everything State reads, matching the order in Write; the two must
    // change together.
    taskType = stream.ReadLine();
}

void GenericState::Draw(gfx::DeviceContext& dc) {
    dc.SetBkMode(gfx::BkMode::Transparent);
    const gfx::Rect r = ViewServices::ModelToDrawing(rect);
    // Centres the image across the node: for a drawing rectangle from 0 to 78 it starts at 39 - 21
    // = 18 and ends at 60.
    const gfx::Point imageAt{r.left + r.Width() / 2 - kImageSize / 2, r.top};
    gfx::Rect nameRect(r.left, r.top + kNameTop, r.right, r.bottom);
    // The image and the name are drawn only where they can be seen: a node
    // out of sight costs next to nothing. Its selection frame is drawn apart.
    const gfx::Rect image(imageAt, gfx::Point{imageAt.x + kImageSize, imageAt.y + kImageSize});
    // A node less than 43 high puts the top of the name rectangle below its bottom, so it is
    // normalised before the union.
    if (dc.RectVisible(image.Union(nameRect.Normalized()))) {
        if (const TaskType* type = FindTaskType()) {
            auto memory = dc.CreateCompatibleDC();
            memory->SelectBitmap(Pictures::Load(type->imageId));
            dc.BitBlt(imageAt, {kImageSize, kImageSize}, *memory, {0, 0});
        }
        if (view) {
            const gfx::Font oldFont = dc.SelectFont(view->GetNameFont());
            const gfx::Color oldColor = dc.SetTextColor(view->GetNameColor());
            dc.DrawText(name, nameRect,
                        gfx::TextFormat::Center | gfx::TextFormat::VCenter |
                            gfx::TextFormat::SingleLine);
            dc.SetTextColor(oldColor);
            dc.SelectFont(oldFont);
        }
    }
    RectShape::Draw(dc);
}

void GenericState::OnCommand(uint32_t commandId) {
    if (commandId == kPropertiesCommand) {
        EditProperties();
        return;
    }
    State::OnCommand(commandId);
}

void GenericState::OnLButtonDblClk(uint32_t, gfx::Point) {
    EditProperties();
}

void GenericState::OnRectChanged(const gfx::Rect& oldRect, RectChange change) {
    ConnectableRectShape::OnRectChanged(oldRect, change);
    FollowOutgoing(change);
    FollowIncoming(change);
}

void GenericState::LayoutConnectionPoints() {
    // The keys are always the same, so after the first layout only the
    // points change and nothing is allocated.
    const int32_t halfWidth = (rect.right - rect.left) / 2;
    // For the default 13 x 15 rectangle at (0, 0), halfWidth is 6, so the right point is (13 - 6 +
    // 3, 3) = (10, 3) and the left one (0 + 6 - 3, 3) = (3, 3).
    connectionPoints[{2, SideRight}] = {rect.right - halfWidth + 3, rect.top + 3};
    connectionPoints[{2, SideLeft}] = {rect.left + halfWidth - 3, rect.top + 3};
}

void GenericState::SetTaskType(std::string key) {
    NoteChange(EditKind::TaskProperties);
    taskType = std::move(key);
}

const TaskType* GenericState::FindTaskType() const {
    return TaskTypes::Instance().FindTaskType(taskType);
}

bool GenericState::IsTargetScoped() const {
    return pv::IsTargetScoped(FindTaskType());
}

void GenericState::EditProperties() {
    if (!view)
        return;
    // The dialog and the message box run message loops of their own, in which the node may be
    // deleted. After each of them the watch is asked before a member is touched.
    const ui::Watched alive = Watch();
    std::string newName = name;
    std::string newType = taskType;
    const bool saved = view->RunTaskProperties(newName, newType);
    if (alive.IsGone() || !saved)
        return;
    if (newName != name)
        NoteChange(EditKind::TaskProperties);
    Rename(std::move(newName));
    if (newType != taskType) {
        // Worked out while `taskType` still holds the old key, since the rule takes both the old
        // type and the new one.
        const bool resetsIncoming =
            TypeChangeResetsIncoming(FindTaskType(), TaskTypes::Instance().FindTaskType(newType));
        auto needsReset = [](const Transition* t) { return !IsConnectorTypeTargetScoped(*t); };
        std::string effects;
        if (!outgoing.empty())
            effects += "-All outgoing transition(s) will be reset for this task\n";
        // Incoming connectors whose type is already target-scoped are left alone, so the warning
        // appears only when at least one would be reset.
        if (resetsIncoming && std::any_of(incoming.begin(), incoming.end(), needsReset))
            effects += "-Incoming transition(s) will be reset for this task\n";
        if (!effects.empty()) {
            const int answer =
                ui::MessageBox(view->GetWindow(),
                               "Changing the task type will have following effect:\n\n" + effects +
                                   "Do you want to continue?",
                               ui::MessageBoxFlags::YesNo | ui::MessageBoxFlags::IconStop);
            if (alive.IsGone())
                return;
            if (answer != ui::IDYES) {
                // The new name is kept, so it is shown.
                Invalidate();
                return;
            }
        }
        // The report above is made only for a changed name, so the type change makes its own.
        NoteChange(EditKind::TaskProperties);
        taskType = newType;
        // This loop and the next walk copies, so a reset that alters the node's lists cannot upset
        // the iteration.
        for (Transition* transition : std::vector(outgoing))
            ResetConnectorType(*transition);
        if (resetsIncoming) {
            for (Transition* transition : std::vector(incoming)) {
                if (needsReset(transition))
                    ResetConnectorType(*transition);
            }
        }
    }
    Invalidate();
}

} // namespace pv
