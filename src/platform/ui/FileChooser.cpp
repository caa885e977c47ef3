/*
 * Holds one chooser pointer for the whole program, null until SetNative stores one; nothing here
 * deletes it.
 */
#include "platform/ui/FileChooser.h"

namespace pv::ui {

namespace {

FileChooser*& NativeChooser() {
    static FileChooser* chooser = nullptr;
    return chooser;
}

} // namespace

FileChooser* FileChooser::Native() {
    return NativeChooser();
}

void FileChooser::SetNative(FileChooser* chooser) {
    NativeChooser() = chooser;
}

} // namespace pv::ui
