// Copy, cut and paste of shapes through the clipboard channel. The block
// holds the shapes' records in the diagram text format, in selection order,
// and a terminating zero byte; it has no signature, zoom or DATA lines.

#include "persist/ClipboardExchange.h"

#include "model/DiagramStream.h"
#include "model/ModelMgr.h"
#include "model/ReadError.h"
#include "model/ViewServices.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Resources.h"
#include "resources/ResourceIds.h"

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

// Reads records until the text ends, appending each shape read completely.
// Reading stops for good at the first record it cannot use: a class name
// the factory does not know, a value that cannot be read, a layer the
// model does not draw (the shape's reader refuses it), or an id that an earlier record of the block
// has (its shapes would be told apart by id only).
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
        if (stream.Failed() || !ids.insert(shape->GetId()).second)
            return;
        into.push_back(std::move(shape));
    }
}

int32_t Clamped(int64_t v) {
    return static_cast<int32_t>(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

} // namespace

void Copy(ModelMgr& model) {
    PutSelection(model);
}

// The shapes go only once the clipboard holds them: a cut that could not
// copy would otherwise lose them.
void Cut(ModelMgr& model) {
    if (PutSelection(model))
        model.DeleteSelected(Confirm::No);
}

namespace {

// Every pasted shape gets a new id; the pasted connectors' ends follow
// their nodes' ids.
void RenumberPasted(ModelMgr& model, std::vector<std::unique_ptr<Shape>>& pasteList) {
    std::map<int32_t, int32_t> newIds;
    for (const auto& shape : pasteList)
        newIds[shape->GetId()] = model.NextId();
    for (const auto& shape : pasteList)
        shape->RemapIds(newIds);
}

// The pasted shapes become the selection, their combined top-left one zoom
// step inside the top-left corner of the visible area, shifted by `shift`.
void SelectAndPlace(ModelMgr& model, const std::vector<Shape*>& pasted, gfx::Point shift) {
    model.ClearSelection();
    for (Shape* shape : pasted)
        model.GetSelection().Add(shape);
    int64_t left = std::numeric_limits<int64_t>::max();
    int64_t top = std::numeric_limits<int64_t>::max();
    for (const Shape* shape : pasted) {
        const gfx::Rect bounds = shape->GetBoundingRect();
        left = std::min<int64_t>(left, bounds.left);
        top = std::min<int64_t>(top, bounds.top);
    }
    const gfx::Point corner = model.GetView().AddScrollOffset(gfx::Point{1, 1});
    const gfx::Point offset{Clamped(int64_t{corner.x} - left + shift.x),
                            Clamped(int64_t{corner.y} - top + shift.y)};
    model.GetSelection().NotifyAll(NotifyMove, offset, nullptr);
    model.GetSelection().NotifyAll(NotifyMoveDone, offset, nullptr);
}

} // namespace

void Paste(ModelMgr& model) {
    std::optional<std::vector<uint8_t>> block = model.GetClipboardChannel().Get();
    if (!block || block->empty())
        return;
    std::vector<std::unique_ptr<Shape>>& pasteList = model.GetPasteList();
    pasteList.clear();
    const std::string text = BlockText(*block);
    std::istringstream in(text);
    DiagramStream stream(in);
    ReadRecords(stream, model.GetFactory(), pasteList);
    const gfx::Point shift =
        pasteList.empty() ? gfx::Point()
                          : model.GetPasteCascade().Next(text, model.GetView().ScrollOrigin());
    FinishPaste(model, shift);
}

void FinishPaste(ModelMgr& model, gfx::Point shift) {
    std::vector<std::unique_ptr<Shape>>& pasteList = model.GetPasteList();
    if (pasteList.empty()) {
        ui::MessageBox(model.GetView().GetWindow(), ui::LoadResourceText(IDS_CANNOT_PASTE));
        return;
    }
    // A paste that memory runs out for takes every pasted shape out again,
    // so the model is as it was.
    std::vector<Shape*> pasted;
    std::vector<ui::Watched> alive;
    try {
        RenumberPasted(model, pasteList);
        pasted.reserve(pasteList.size());
        alive.reserve(pasteList.size());
        for (auto& shape : pasteList) {
            alive.push_back(shape->Watch());
            pasted.push_back(&model.GetModelData().Append(std::move(shape)));
        }
        pasteList.clear();
        model.AttachList(pasted);
        SelectAndPlace(model, pasted, shift);
    } catch (...) {
        pasteList.clear();
        for (std::size_t i = pasted.size(); i-- > 0;) {
            if (!alive[i].IsGone())
                model.DeleteShape(*pasted[i]);
        }
        throw;
    }
}

} // namespace pv
