#include "model/ModelData.h"

#include "model/DiagramStream.h"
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
            const std::string line = stream.ReadLine();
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
        while (shapes.size() > before)
            Delete(*shapes.back());
        complete = true;
        throw;
    }
}

Shape& ModelData::Append(std::unique_ptr<Shape> shape) {
    Shape& added = *shape;
    // First, as it throws only before anything changed; a shape destroyed
    // after leaves the index by itself.
    hitIndex.Add(added);
    shapes.emplace_back(std::move(shape));
    index.emplace(&added, std::prev(shapes.end()));
    return added;
}

std::unique_ptr<Shape> ModelData::Release(const Shape& shape) {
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

void ModelData::Raise(const Shape& shape) {
    std::unique_ptr<Shape> owned = Release(shape);
    if (!owned)
        return;
    auto lastOfLayer = shapes.end();
    for (auto it = shapes.begin(); it != shapes.end(); ++it) {
        if (it->Layer() == owned->GetLayer())
            lastOfLayer = it;
    }
    auto insertAt = shapes.end();
    if (lastOfLayer != shapes.end() && lastOfLayer != shapes.begin() &&
        std::next(lastOfLayer) != shapes.end())
        insertAt = std::next(lastOfLayer);
    Shape* raised = owned.get();
    index.emplace(raised, shapes.emplace(insertAt, std::move(owned)));
    // The last of its layer again; the slot Release freed is taken back.
    hitIndex.Add(*raised);
}

} // namespace pv
