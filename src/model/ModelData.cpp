#include "model/ModelData.h"

#include "model/DiagramStream.h"
#include "model/EditRecorder.h"
#include "model/Factory.h"
#include "model/ReadError.h"
#include "model/Shape.h"

namespace pv {

namespace {

// The separators of words, as the standard streams read them.
bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// The word at the start of `line` after its separators, and the rest.
std::string_view NextWord(std::string_view& line) {
    std::size_t start = 0;
    while (start < line.size() && IsSpace(line[start]))
        ++start;
    std::size_t end = start;
    while (end < line.size() && !IsSpace(line[end]))
        ++end;
    const std::string_view word = line.substr(start, end - start);
    line.remove_prefix(end);
    return word;
}

} // namespace

std::pair<std::string_view, std::string_view> ModelData::FirstTwoWords(std::string_view line) {
    const std::string_view first = NextWord(line);
    return {first, NextWord(line)};
}

ModelData::~ModelData() {
    DeleteAll();
}

void ModelData::Write(DiagramStream& stream) const {
    stream.WriteLine("BEGIN DATA");
    for (const auto& shape : shapes)
        shape->Write(stream);
    stream.WriteLine("END DATA");
}

void ModelData::Read(DiagramStream& stream) {
    const std::size_t before = shapes.size();
    complete = false;
    try {
        for (;;) {
            if (stream.AtEnd())
                throw ReadError(kInvalidFile);
            // A failed stream reads empty lines, which end here too.
            const std::string_view line = stream.ReadLineView();
            const auto [first, second] = FirstTwoWords(line);
            if (first.empty())
                throw ReadError(kInvalidFile);
            if (first == "END" && second == "DATA") {
                complete = true;
                return;
            }
            if (first != "BEGIN")
                continue;
            std::unique_ptr<Shape> shape = factory.Create(second);
            if (!shape)
                throw ReadError(kInvalidFile);
            shape->Read(stream);
            Append(std::move(shape));
        }
    } catch (...) {
        DiscardAfter(before);
        complete = true;
        throw;
    }
}

// The shapes read are not attached, so none takes another with it; each
// turn shortens the list by one.
void ModelData::DiscardAfter(std::size_t kept) {
    while (shapes.size() > kept) {
        std::unique_ptr<Shape> owned = Release(*shapes.back());
        if (!owned) {
            owned = shapes.back().Take();
            shapes.pop_back();
        }
    }
}

Shape& ModelData::Append(std::unique_ptr<Shape> shape) {
    Shape& added = *shape;
    // First, as it throws only before anything changed; a shape destroyed
    // after leaves the index by itself.
    hitIndex.Add(added);
    if (recorder)
        recorder->Appending(added);
    // A shape the list or the index cannot take goes again, after the
    // recorder has heard that it goes.
    std::unique_ptr<Shape> undone;
    try {
        shapes.emplace_back(std::move(shape));
        try {
            index.emplace(&added, std::prev(shapes.end()));
        } catch (...) {
            undone = shapes.back().Take();
            shapes.pop_back();
            throw;
        }
    } catch (...) {
        if (recorder)
            recorder->Releasing(added, nullptr);
        throw;
    }
    return added;
}

// Many shapes are put back at once, so the hit index takes their order
// once, when it is next asked.
Shape& ModelData::InsertBefore(std::unique_ptr<Shape> shape, const Shape* next) {
    Shape& added = *shape;
    auto at = shapes.end();
    if (next) {
        if (auto found = index.find(next); found != index.end())
            at = found->second;
    }
    hitIndex.Add(added);
    index.emplace(&added, shapes.emplace(at, std::move(shape)));
    hitOrderStale = hitOrderStale || at != shapes.end();
    return added;
}

const ShapeIndex& ModelData::HitIndex() const {
    if (!hitIndex.IsBuilt()) {
        hitIndex.BuildFrom(shapes);
        hitOrderStale = false;
    } else if (hitOrderStale) {
        for (const ShapeSlot& slot : shapes)
            hitIndex.Restamp(*slot);
        hitOrderStale = false;
    }
    return hitIndex;
}

const Shape* ModelData::Next(const Shape& shape) const {
    auto found = index.find(&shape);
    if (found == index.end())
        return nullptr;
    auto next = std::next(found->second);
    return next == shapes.end() ? nullptr : next->get();
}

std::unique_ptr<Shape> ModelData::Release(const Shape& shape) {
    if (recorder && Contains(shape))
        recorder->Releasing(shape, Next(shape));
    return Unlink(shape);
}

std::unique_ptr<Shape> ModelData::Unlink(const Shape& shape) {
    auto found = index.find(&shape);
    if (found == index.end())
        return nullptr;
    std::unique_ptr<Shape> owned = found->second->Take();
    hitIndex.Remove(*owned);
    shapes.erase(found->second);
    index.erase(found);
    return owned;
}

bool ModelData::Delete(const Shape& shape) {
    std::unique_ptr<Shape> owned = Release(shape);
    if (!owned)
        return false;
    owned.reset();
    return true;
}

void ModelData::DeleteAll() {
    while (!shapes.empty())
        Delete(*shapes.front());
}

// The slot moves within the list (splice), so the index stays right and
// nothing is allocated.
void ModelData::Raise(const Shape& shape) {
    auto found = index.find(&shape);
    if (found == index.end() || shapes.size() < 2)
        return;
    const Shape* oldNext = Next(shape);
    const ShapeList::iterator slot = found->second;
    auto lastOfLayer = shapes.end();
    for (auto it = shapes.begin(); it != shapes.end(); ++it) {
        if (it != slot && it->Layer() == slot->Layer())
            lastOfLayer = it;
    }
    // Positions as they would be with the shape taken out first.
    auto first = shapes.begin() == slot ? std::next(shapes.begin()) : shapes.begin();
    auto last = std::prev(shapes.end()) == slot ? std::prev(slot) : std::prev(shapes.end());
    auto insertAt = shapes.end();
    if (lastOfLayer != shapes.end() && lastOfLayer != first && lastOfLayer != last)
        insertAt = std::next(lastOfLayer);
    shapes.splice(insertAt, shapes, slot);
    // The last of its layer again; the slot Remove frees is taken back, so
    // nothing is allocated.
    Shape& raised = *slot->get();
    hitIndex.Remove(raised);
    hitIndex.Add(raised);
    if (const Shape* newNext = Next(raised); recorder && newNext != oldNext)
        recorder->Moved(raised, oldNext, newNext);
}

} // namespace pv
