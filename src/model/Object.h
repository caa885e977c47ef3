#pragma once

// Anything with an id that is written to and read from the diagram text.

#include <cstdint>

namespace pv {

class DiagramStream;

class Object {
public:
    virtual ~Object() = default;
    // Writes the object's record; Read reads it back, replacing the fields.
    virtual void Write(DiagramStream& stream) const = 0;
    virtual void Read(DiagramStream& stream) = 0;

    int32_t GetId() const { return id; }
    // Another id, for an object not yet registered (see RepeatedIds.h).
    void SetId(int32_t id_) { id = id_; }

protected:
    explicit Object(int32_t id_) : id(id_) {}

    // Unique among the shapes of one model manager; 0 in an object made for
    // reading until its record is read.
    int32_t id = 0;
};

} // namespace pv
