/*
 * Saves, loads, renames and deletes a node. The name follows the base's fields in the stream, so
 * Write and Read must keep the same order. Read only sets the name, while Restore and Rename also
 * pass the node to the registry, if it has one.
 */
#include "model/State.h"

#include "model/DiagramStream.h"
#include "model/EditRecorder.h"
#include "model/ShapeRegistry.h"
#include "model/ViewServices.h"
#include "platform/ui/DialogResult.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Resources.h"

namespace pv {

void State::Write(DiagramStream& stream) const {
    ConnectableRectShape::Write(stream);
    stream.WriteLine(name);
}

void State::Read(DiagramStream& stream) {
    ConnectableRectShape::Read(stream);
    name = stream.ReadLine();
}

void State::Restore(DiagramStream& stream) {
    ConnectableRectShape::Restore(stream);
    if (registry)
        registry->NameChanged(*this);
}

void State::SetName(std::string name_) {
    // Noted while the node still holds its old name.
    NoteChange(EditKind::TaskProperties);
    Rename(std::move(name_));
}

void State::Rename(std::string name_) {
    name = std::move(name_);
    if (registry)
        registry->NameChanged(*this);
}

void State::OnCommand(uint32_t commandId) {
    if (commandId == kDeleteCommand)
        ConfirmAndDelete();
}

bool State::ConfirmAndDelete() {
    const ui::Watched alive = Watch();
    const int answer = ui::MessageBox(view ? view->GetWindow() : nullptr,
                                      ui::LoadResourceText(kConfirmDeletionText),
                                      ui::MessageBoxFlags::YesNo | ui::MessageBoxFlags::IconStop |
                                          ui::MessageBoxFlags::DefaultButton2);
    // The node may be destroyed while the question is open, so the watch is tested before the
    // member registry is touched.
    if (answer != ui::IDYES || alive.IsGone() || !registry)
        return false;
    return registry->DeleteShape(*this);
}

} // namespace pv
