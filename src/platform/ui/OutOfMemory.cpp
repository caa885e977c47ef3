#include "platform/ui/OutOfMemory.h"

#include "platform/ui/MessageBox.h"

#include <new>

namespace pv::ui {

void ReportOutOfMemory() {
    // The box runs a loop of its own, in which another handler may run out
    // of memory as well: one box is enough.
    static bool reporting = false;
    if (reporting)
        return;
    reporting = true;
    try {
        MessageBox(nullptr, kOutOfMemoryText);
    } catch (const std::bad_alloc&) {
    }
    reporting = false;
}

} // namespace pv::ui
