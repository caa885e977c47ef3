#include "model/ModelData.h"

#include "model/DiagramStream.h"
#include "model/Factory.h"
#include "model/ReadError.h"
#include "model/Shape.h"

#include <sstream>

namespace pv {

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
            std::istringstream line(stream.ReadLine());
            std::string first, second;
            line >> first >> second;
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
    shapes.push_back(std::move(shape));
    index.emplace(&added, std::prev(shapes.end()));
    return added;
}

std::unique_ptr<Shape> ModelData::Release(const Shape& shape) {
    auto found = index.find(&shape);
    if (found == index.end())
        return nullptr;
    std::unique_ptr<Shape> owned = std::move(*found->second);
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
        if ((*it)->GetLayer() == owned->GetLayer())
            lastOfLayer = it;
    }
    auto insertAt = shapes.end();
    if (lastOfLayer != shapes.end() && lastOfLayer != shapes.begin() &&
        std::next(lastOfLayer) != shapes.end())
        insertAt = std::next(lastOfLayer);
    const Shape* raised = owned.get();
    index.emplace(raised, shapes.insert(insertAt, std::move(owned)));
}

} // namespace pv
