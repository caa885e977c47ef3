#pragma once

// The thread's one message queue and the loop operations on it. A modal
// element runs its own loop with GetMessage inside a handler; messages for
// every window, paints included, are dispatched while it runs.

#include "platform/ui/Message.h"

#include <cstdint>

namespace pv::ui {

enum class Remove { No, Yes };

// Takes the next message: a posted one, else input that has arrived, else
// a paint for a window with an invalid area, else waits for input through
// the backend. False after PostQuitMessage, and when no input will come
// any more (the backend then records what was waiting, see ModalScope);
// a loop that gets false ends.
bool GetMessage(Message& msg);
// As GetMessage without waiting: false when nothing is there.
bool PeekMessage(Message& msg, Remove remove = Remove::Yes);
// Hands the message to its window; 0 when the window no longer exists.
// A paint that the window did not open (BeginPaint) is validated, so an
// ignoring window does not get paints forever.
intptr_t DispatchMessage(const Message& msg);
// False when the window no longer exists.
bool PostMessage(WindowHandle window, uint32_t message, WParam wParam = 0, LParam lParam = 0);
// Calls the window's WindowProc now; 0 when the window no longer exists.
intptr_t SendMessage(WindowHandle window, uint32_t message, WParam wParam = 0, LParam lParam = 0);
// Makes every GetMessage answer false until a RunMessageLoop ends.
void PostQuitMessage(int exitCode);
// Gets and dispatches until quit or until input ends; consumes the quit.
// Returns the quit's exit code, 0 when input ended.
int RunMessageLoop();
// Dispatches whatever is queued, input that has arrived and every pending
// paint, without waiting for more input.
void DispatchPending();

} // namespace pv::ui
