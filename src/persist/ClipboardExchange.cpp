// Copy, cut and paste of shapes through the clipboard channel. The block
// holds the shapes' records in the diagram text format, in selection order,
// and a terminating zero byte; it has no signature, zoom or DATA lines.

#include "model/DiagramStream.h"
#include "model/ModelMgr.h"
#include "model/ReadError.h"
#include "model/ViewServices.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ModuleResources.h"
#include "platform/ui/Resources.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <map>
#include <set>
#include <sstream>
#include <string>

namespace pv {

namespace {

// The text of a block: up to its first zero byte, or all of it when a
// block from elsewhere has none.
std::string BlockText(const std::vector<uint8_t>& block) {
    auto end = std::find(block.begin(), block.end(), uint8_t{0});
    return std::string(block.begin(), end);
}

// Writes the selected shapes' records to the clipboard. False when nothing
// is selected or the clipboard did not take the block (the channel has told
// the user).
bool PutSelection(ModelMgr& model) {
    const CollectableList& selection = model.GetSelection();
    if (selection.IsEmpty())
        return false;
    std::ostringstream out;
    DiagramStream stream(out);
    for (Collectable* member : selection.Snapshot()) {
        if (const auto* shape = dynamic_cast<const Shape*>(member))
            shape->Write(stream);
    }
    const std::string text = std::move(out).str();
    // The terminating zero byte belongs to the block.
    return model.GetClipboardChannel().Put(
        {reinterpret_cast<const uint8_t*>(text.c_str()), text.size() + 1});
}

bool IsKnownLayer(int16_t layer) {
    return std::find(ModelMgr::kAttachOrder.begin(), ModelMgr::kAttachOrder.end(), layer) !=
           ModelMgr::kAttachOrder.end();
}

// Reads records until the text ends, appending each shape read completely.
// Reading stops for good at the first record it cannot use: a class name
// the factory does not know, a value that cannot be read, a layer the
// model does not draw, or an id that an earlier record of the block has
// (its shapes would be told apart by id only).
void ReadRecords(DiagramStream& stream, const Factory& factory,
                 std::vector<std::unique_ptr<Shape>>& into) {
    std::set<int32_t> ids;
    while (!stream.AtEnd() && !stream.Failed()) {
        const std::string first = stream.ReadToken();
        const std::string second = stream.ReadToken();
        stream.SkipLine();
        if (stream.Failed())
            return;
        if (first != "BEGIN")
            continue;
        std::unique_ptr<Shape> shape = factory.Create(second);
        if (!shape)
            return;
        try {
            shape->Read(stream);
        } catch (const ReadError&) {
            return;
        }
        if (stream.Failed() || !IsKnownLayer(shape->GetLayer()) ||
            !ids.insert(shape->GetId()).second)
            return;
        into.push_back(std::move(shape));
    }
}

int32_t Clamped(int64_t v) {
    return static_cast<int32_t>(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

} // namespace

void ModelMgr::Copy() {
    PutSelection(*this);
}

// The shapes go only once the clipboard holds them: a cut that could not
// copy would otherwise lose them.
void ModelMgr::Cut() {
    if (PutSelection(*this))
        DeleteSelected(Confirm::No);
}

void ModelMgr::Paste() {
    std::optional<std::vector<uint8_t>> block = clipboard->Get();
    if (!block || block->empty())
        return;
    pasteList.clear();
    std::istringstream in(BlockText(*block));
    DiagramStream stream(in);
    ReadRecords(stream, factory, pasteList);
    FinishPaste();
}

void ModelMgr::FinishPaste() {
    std::map<int32_t, int32_t> newIds;
    for (const auto& shape : pasteList)
        newIds[shape->GetId()] = NextId();
    for (const auto& shape : pasteList)
        shape->RemapIds(newIds);

    if (pasteList.empty()) {
        ui::MessageBox(view.GetWindow(), ui::LoadResourceText(ui::IDS_CANNOT_PASTE));
        return;
    }

    std::vector<Shape*> pasted;
    pasted.reserve(pasteList.size());
    for (auto& shape : pasteList)
        pasted.push_back(&modelData.Append(std::move(shape)));
    pasteList.clear();
    AttachList(pasted);

    ClearSelection();
    for (Shape* shape : pasted)
        selection.Add(shape);

    // The pasted shapes' combined top-left goes one zoom step inside the
    // top-left corner of the visible area.
    int64_t left = std::numeric_limits<int64_t>::max();
    int64_t top = std::numeric_limits<int64_t>::max();
    for (const Shape* shape : pasted) {
        const gfx::Rect bounds = shape->GetBoundingRect();
        left = std::min<int64_t>(left, bounds.left);
        top = std::min<int64_t>(top, bounds.top);
    }
    const gfx::Point corner = view.AddScrollOffset(gfx::Point{1, 1});
    selection.NotifyAll(NotifyMove, {Clamped(corner.x - left), Clamped(corner.y - top)}, nullptr);
}

} // namespace pv
