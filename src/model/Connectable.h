#pragma once

// Keeps the connection points of a shape, where connectors attach. The map
// is rebuilt from the shape's rectangle; connectors keep keys, not points,
// and ask for the point whenever they re-route.

#include "model/ConnectionPointKey.h"
#include "model/ConnectionPointMap.h"
#include "platform/gfx/Geometry.h"

#include <cstdint>

namespace pv {

class ViewServices;

class Connectable {
public:
    using PointMap = ConnectionPointMap;

    Connectable() = default;
    Connectable(const Connectable&) = delete;
    Connectable& operator=(const Connectable&) = delete;
    virtual ~Connectable() = default;

    // Answered through the owning shape.
    virtual int32_t GetId() const = 0;
    virtual bool IsSelected() const = 0;
    // Drawing units per model unit: always 6.
    virtual int32_t GetUnitScale() const;
    virtual ViewServices* GetView() const = 0;

    // The model point stored for the key; (0, 0) for a key the shape does
    // not have, which leaves the map as it was.
    gfx::Point GetConnectionPoint(ConnectionPointKey key) const;
    const PointMap& GetConnectionPoints() const { return connectionPoints; }

    // Keeps and puts back the state an edit changes.
    friend class ShapeJournal;

protected:
    PointMap connectionPoints;
};

} // namespace pv
