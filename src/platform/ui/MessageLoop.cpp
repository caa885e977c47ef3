#include "platform/ui/MessageLoop.h"

#include "platform/ui/Backend.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/ModalScope.h"
#include "platform/ui/Window.h"

#include <new>

namespace pv::ui {

namespace {

// Input that arrives while memory has run out is dropped: the backend has
// taken it, and the loop goes on with the next.
bool PollInput(Backend& backend) {
    try {
        return backend.PollInput();
    } catch (const std::bad_alloc&) {
        return true;
    }
}

// A wait that runs out of memory ends as if no input would come, so the
// loop that waits ends.
bool WaitForInput(Backend& backend) {
    try {
        return backend.WaitForInput(ModalScope::Current());
    } catch (const std::bad_alloc&) {
        return false;
    }
}

// Posted messages come before input, and input before paints, so that a
// paint never runs ahead of work that will invalidate again.
bool NextMessage(Message& msg, Remove remove, bool wait) {
    Desktop& desktop = Desktop::Get();
    ModalScope::RunPutOff();
    for (;;) {
        if (remove == Remove::Yes ? desktop.TakePosted(msg) : desktop.PeekPosted(msg))
            return true;
        if (desktop.QuitPending())
            return false;
        Backend* backend = desktop.GetBackend();
        if (backend && PollInput(*backend))
            continue;
        if (desktop.NextPaint(msg))
            return true;
        if (!wait || !backend || !WaitForInput(*backend))
            return false;
    }
}

} // namespace

bool GetMessage(Message& msg) {
    return NextMessage(msg, Remove::Yes, true);
}

bool PeekMessage(Message& msg, Remove remove) {
    return NextMessage(msg, remove, false);
}

namespace {

// Counts a dispatch for as long as it runs, whichever way it ends; the
// outermost one runs what was put off once it is over.
struct DispatchCount {
    DispatchCount() { ++Desktop::Get().DispatchDepth(); }
    ~DispatchCount() {
        --Desktop::Get().DispatchDepth();
        ModalScope::RunPutOff();
    }
    DispatchCount(const DispatchCount&) = delete;
    DispatchCount& operator=(const DispatchCount&) = delete;
};

} // namespace

intptr_t DispatchMessage(const Message& msg) {
    DispatchCount counting;
    Window* w = msg.window.Get();
    if (!w)
        return 0;
    if (msg.message != Msg::Paint)
        return w->Deliver(msg);
    w->paintBegun = false;
    intptr_t result = w->Deliver(msg);
    if (Window* still = msg.window.Get(); still && !still->paintBegun)
        still->Validate();
    return result;
}

bool PostMessage(WindowHandle window, uint32_t message, WParam wParam, LParam lParam) {
    if (!window.IsAlive())
        return false;
    Desktop& desktop = Desktop::Get();
    Message msg;
    msg.window = window;
    msg.message = message;
    msg.wParam = wParam;
    msg.lParam = lParam;
    msg.time = desktop.Now();
    msg.pt = desktop.GetCursorPos();
    desktop.Post(msg);
    return true;
}

intptr_t SendMessage(WindowHandle window, uint32_t message, WParam wParam, LParam lParam) {
    Window* w = window.Get();
    return w ? w->Send(message, wParam, lParam) : 0;
}

void PostQuitMessage(int exitCode) {
    Desktop::Get().PostQuit(exitCode);
}

int RunMessageLoop() {
    Message msg;
    while (GetMessage(msg))
        DispatchMessage(msg);
    return Desktop::Get().TakeQuit();
}

void DispatchPending() {
    Message msg;
    while (PeekMessage(msg, Remove::Yes))
        DispatchMessage(msg);
}

} // namespace pv::ui
