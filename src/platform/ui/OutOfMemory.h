#pragma once

// What happens when memory runs out inside a message handler. Every window
// gets its messages through one place, which catches std::bad_alloc there:
// the handler has stopped where the allocation failed, the message counts
// as handled (a creation as refused), and the user is told, so that the
// program keeps running and a person knows why the last action did not
// finish.

namespace pv::ui {

// The text of the message box that says so.
inline constexpr const char* kOutOfMemoryText = "There is not enough memory to finish this action.";

// Shows kOutOfMemoryText in an OK message box without an owner. While that
// box is up, or when it cannot be shown for lack of memory either, nothing
// more is shown.
void ReportOutOfMemory();

} // namespace pv::ui
