#pragma once

// Makes an empty shape from a class name read from diagram text, for the
// reader and the paste to fill.

#include <memory>
#include <string_view>

namespace pv {

class Shape;

class Factory {
public:
    virtual ~Factory() = default;
    // A new shape made with its reading constructor for "GenericState",
    // "InitialState", "FinalState" and "Transition"; none for any other
    // name.
    virtual std::unique_ptr<Shape> Create(std::string_view className) const;
};

} // namespace pv
