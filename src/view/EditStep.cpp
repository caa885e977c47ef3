/*
 * Measures a step's memory and appends shape records to its shared text.
 */
#include "view/EditStep.h"

#include "model/DiagramStream.h"
#include "model/Shape.h"

namespace pv {

std::size_t EditStep::Bytes() const {
    return sizeof(EditStep) + name.capacity() + text.capacity() +
           shapes.capacity() * sizeof(ChangedShape) + changes.capacity() * sizeof(ListChange) +
           (selectionBefore.capacity() + selectionAfter.capacity()) * sizeof(int32_t);
}

RecordSpan WriteRecord(const Shape& shape, std::string& text) {
    const std::size_t start = text.size();
    {
        // The stream hands its last line over as it goes.
        DiagramStream stream(text);
        shape.Write(stream);
    }
    // An offset, unlike a pointer, survives the text's reallocation: a 40-byte record appended
    // after 100 bytes gives {100, 40}.
    return {static_cast<uint32_t>(start), static_cast<uint32_t>(text.size() - start)};
}

} // namespace pv
