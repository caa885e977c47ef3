/*
 * Hands out cursors as shared pointers to constant data, and equality compares those pointers.
 * Each system cursor is therefore built once, on first use, and copied from then on. Two cursors
 * made by FromBitmap differ even when name and picture are the same. The getters also work on the
 * null cursor.
 */
#include "platform/ui/Cursor.h"

namespace pv::ui {

Cursor Cursor::System(Kind kind, const char* name) {
    return Cursor(std::make_shared<const Data>(Data{kind, name, gfx::Bitmap(), gfx::Point()}));
}

Cursor Cursor::Arrow() {
    static const Cursor cursor = System(Kind::Arrow, "arrow");
    return cursor;
}

Cursor Cursor::SizeWE() {
    static const Cursor cursor = System(Kind::SizeWE, "size-we");
    return cursor;
}

Cursor Cursor::SizeNS() {
    static const Cursor cursor = System(Kind::SizeNS, "size-ns");
    return cursor;
}

Cursor Cursor::Wait() {
    static const Cursor cursor = System(Kind::Wait, "wait");
    return cursor;
}

Cursor Cursor::FromBitmap(std::string name, gfx::Bitmap image, gfx::Point hotSpot) {
    // The empty name is left to the null cursor, so a custom one can be told apart by name.
    if (name.empty())
        name = "custom";
    return Cursor(std::make_shared<const Data>(
        Data{Kind::Custom, std::move(name), std::move(image), hotSpot}));
}

Cursor::Kind Cursor::GetKind() const {
    return data ? data->kind : Kind::None;
}

const std::string& Cursor::Name() const {
    // Returned by reference, so the empty value has to outlive the call.
    static const std::string none;
    return data ? data->name : none;
}

const gfx::Bitmap& Cursor::Image() const {
    static const gfx::Bitmap none;
    return data ? data->image : none;
}

gfx::Point Cursor::HotSpot() const {
    return data ? data->hotSpot : gfx::Point();
}

} // namespace pv::ui
