#pragma once

// A pointer cursor: one of the system cursors, or a picture of our own with
// a hot spot. Every cursor has a name ("arrow", "size-we", "size-ns",
// "wait", or the one given to a custom cursor such as "shape") so that a
// script host can report which cursor is shown. A Cursor is a handle:
// copies name the same cursor and compare equal; the null cursor shows no
// pointer.

#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Geometry.h"

#include <memory>
#include <string>

namespace pv::ui {

class Cursor {
public:
    enum class Kind { None, Arrow, SizeWE, SizeNS, Wait, Custom };

    Cursor() = default;

    static Cursor Arrow();
    static Cursor SizeWE();
    static Cursor SizeNS();
    static Cursor Wait();
    // A cursor drawn from `image`, whose pixel `hotSpot` is the pointer's
    // position. An empty name is replaced by "custom".
    static Cursor FromBitmap(std::string name, gfx::Bitmap image, gfx::Point hotSpot);

    bool IsNull() const { return data == nullptr; }
    Kind GetKind() const;
    // "" for the null cursor.
    const std::string& Name() const;
    // Null for the system cursors (backends draw their own).
    const gfx::Bitmap& Image() const;
    gfx::Point HotSpot() const;

    bool operator==(const Cursor& o) const { return data == o.data; }

private:
    struct Data {
        Kind kind;
        std::string name;
        gfx::Bitmap image;
        gfx::Point hotSpot;
    };
    explicit Cursor(std::shared_ptr<const Data> data_) : data(std::move(data_)) {}
    static Cursor System(Kind kind, const char* name);

    std::shared_ptr<const Data> data;
};

} // namespace pv::ui
