/*
 * Drives the Desktop from a queue of scripted events instead of a real screen, and makes pictures
 * from the windows' surfaces. The input methods only append to the queue; nothing reaches a window
 * until PollInput or WaitForInput takes one event and Deliver passes it on. Time is a simulated
 * clock that moves only as events are delivered, so timing depends on the script and not on the
 * machine. The constructor attaches to the Desktop and the destructor detaches.
 */
#include "platform/backend/headless/HeadlessBackend.h"

#include "platform/gfx/RasterDC.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/Window.h"

#include <algorithm>

namespace pv::ui::headless {

namespace {

constexpr uint32_t kReplacement = 0xFFFD;

// Decodes one UTF-8 sequence at text[i], advancing i. Malformed,
// overlong and surrogate sequences give U+FFFD and consume one byte.
uint32_t NextCodePoint(std::string_view text, size_t& i) {
    auto byte = [&](size_t k) { return static_cast<uint8_t>(text[k]); };
    uint8_t lead = byte(i);
    if (lead < 0x80) {
        ++i;
        return lead;
    }
    // Continuation bytes and the leads C0 and C1 get length 0. F5 and above would fall into the
    // three-byte case here, so the next test resets them.
    size_t length = lead >= 0xF0 && lead <= 0xF4 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
    if (lead >= 0xF5)
        length = 0;
    if (length == 0 || i + length > text.size()) {
        ++i;
        return kReplacement;
    }
    // The mask keeps the lead's payload bits: 0x1F, 0x0F or 0x07 for lengths 2, 3 and 4. E2 82 AC
    // gives 2, then 0x82, then 0x20AC.
    uint32_t cp = lead & (0xFF >> (length + 1));
    for (size_t k = 1; k < length; ++k) {
        // Only the lead is consumed, so the byte that broke the sequence is read again: C3 41
        // gives U+FFFD and then "A".
        if ((byte(i + k) & 0xC0) != 0x80) {
            ++i;
            return kReplacement;
        }
        cp = (cp << 6) | (byte(i + k) & 0x3F);
    }
    // Indexed by length, the least code point that needs that many bytes. E0 80 80 decodes to 0,
    // below 0x800, and is refused as overlong.
    static constexpr uint32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < smallest[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++i;
        return kReplacement;
    }
    i += length;
    return cp;
}

} // namespace

// At least one pixel each way, since Deliver clamps the pointer to 0..size - 1 and that range must
// not be empty.
HeadlessBackend::HeadlessBackend(gfx::Size screen_)
    : screen(std::max(screen_.cx, 1), std::max(screen_.cy, 1)) {
    Desktop::Get().Attach(*this);
}

HeadlessBackend::~HeadlessBackend() {
    Desktop::Get().Detach(*this);
}

// --- Input --------------------------------------------------------------

void HeadlessBackend::Queue(Event::Kind kind, uint32_t value, gfx::Point point) {
    pending.push_back(Event{kind, point, value, {}});
}

void HeadlessBackend::MoveTo(gfx::Point screen_) {
    Queue(Event::Kind::Move, 0, screen_);
}
void HeadlessBackend::LeftDown() {
    Queue(Event::Kind::LeftDown);
}
void HeadlessBackend::LeftUp() {
    Queue(Event::Kind::LeftUp);
}
void HeadlessBackend::RightDown() {
    Queue(Event::Kind::RightDown);
}
void HeadlessBackend::RightUp() {
    Queue(Event::Kind::RightUp);
}

void HeadlessBackend::Click(gfx::Point screen_) {
    MoveTo(screen_);
    LeftDown();
    LeftUp();
}

void HeadlessBackend::Key(uint32_t vk) {
    KeyDown(vk);
    KeyUp(vk);
}

void HeadlessBackend::KeyDown(uint32_t vk) {
    Queue(Event::Kind::KeyDown, vk);
}
void HeadlessBackend::KeyUp(uint32_t vk) {
    Queue(Event::Kind::KeyUp, vk);
}

void HeadlessBackend::Text(std::string_view utf8) {
    // The loop has no step of its own: NextCodePoint moves i on by at least one byte, which is
    // what ends it.
    for (size_t i = 0; i < utf8.size();)
        Queue(Event::Kind::Char, NextCodePoint(utf8, i));
}

void HeadlessBackend::Wheel(int32_t delta, WheelAxis axis) {
    // A negative delta survives the unsigned field because Deliver casts it back: -120 is held as
    // 4294967176.
    Queue(axis == WheelAxis::Vertical ? Event::Kind::Wheel : Event::Kind::HWheel,
          static_cast<uint32_t>(delta));
}

void HeadlessBackend::Pause(uint32_t ms) {
    Queue(Event::Kind::Pause, ms);
}

void HeadlessBackend::DropFiles(gfx::Point screen_, std::vector<std::string> files) {
    pending.push_back(Event{Event::Kind::Drop, screen_, 0, std::move(files)});
}

bool HeadlessBackend::PollInput() {
    if (pending.empty())
        return false;
    // Copied and removed before delivery, because a handler may run a nested loop that polls
    // again; that loop must find the next event, not this one.
    Event e = pending.front();
    pending.pop_front();
    Deliver(e);
    return true;
}

bool HeadlessBackend::WaitForInput(std::string_view waiter) {
    if (PollInput())
        return true;
    // With the queue empty, `source` is asked, and true from it ends the wait as input would.
    // Otherwise the wait fails, and is recorded as an error only if the waiter gave a name.
    if (source && source())
        return true;
    if (!waiter.empty())
        errors.push_back("input ended while " + std::string(waiter) + " was waiting");
    return false;
}

void HeadlessBackend::Deliver(const Event& e) {
    // A pause moves the clock by exactly its own length and calls nothing, yet PollInput still
    // reports it as an event.
    if (e.kind == Event::Kind::Pause) {
        clock += e.value;
        return;
    }
    // Other events cost kEventTime each, added before delivery, so a Click, being a move, a press
    // and a release, takes three steps.
    clock += kEventTime;
    Desktop& desktop = Desktop::Get();
    switch (e.kind) {
    case Event::Kind::Move:
        // On a screen 800 wide, a move to x = 900 lands at 799. Button events pass no position on.
        pointer = {std::clamp(e.point.x, 0, screen.cx - 1),
                   std::clamp(e.point.y, 0, screen.cy - 1)};
        desktop.PointerMoved(pointer, clock);
        break;
    case Event::Kind::LeftDown:
    case Event::Kind::LeftUp:
        desktop.ButtonChanged(MouseButton::Left,
                              e.kind == Event::Kind::LeftDown ? Press::Down : Press::Up, clock);
        break;
    case Event::Kind::RightDown:
    case Event::Kind::RightUp:
        desktop.ButtonChanged(MouseButton::Right,
                              e.kind == Event::Kind::RightDown ? Press::Down : Press::Up, clock);
        break;
    case Event::Kind::KeyDown:
    case Event::Kind::KeyUp:
        desktop.KeyChanged(e.value, e.kind == Event::Kind::KeyDown ? Press::Down : Press::Up,
                           clock);
        break;
    case Event::Kind::Char:
        desktop.CharTyped(e.value, clock);
        break;
    case Event::Kind::Wheel:
    case Event::Kind::HWheel:
        desktop.WheelTurned(e.kind == Event::Kind::Wheel ? WheelAxis::Vertical
                                                         : WheelAxis::Horizontal,
                            static_cast<int32_t>(e.value), clock);
        break;
    case Event::Kind::Drop:
        DeliverDrop(e);
        break;
    case Event::Kind::Pause:
        break;
    }
}

void HeadlessBackend::DeliverDrop(const Event& e) {
    const auto& tops = Desktop::Get().TopLevels();
    // Searched from the end, since later windows lie on top, as CaptureScreen paints them. A point
    // over no visible window drops nothing. The loop is left right after delivery, so a handler
    // that changes the window list can't upset the iteration.
    for (auto it = tops.rbegin(); it != tops.rend(); ++it)
        if ((*it)->IsVisible() && (*it)->GetWindowRect().Contains(e.point)) {
            Desktop::Get().FilesDropped(*it, e.point, e.files, clock);
            return;
        }
}

// --- Pictures -----------------------------------------------------------

gfx::Bitmap HeadlessBackend::CaptureScreen() const {
    gfx::Bitmap screen_(screen.cx, screen.cy, kScreenColor);
    gfx::RasterDC dc(screen_);
    for (const Window* w : Desktop::Get().TopLevels()) {
        if (!w->IsVisible())
            continue;
        const gfx::Bitmap& surface = w->GetSurface();
        // The source is the whole surface in its own pixels, fitted to the window's rectangle.
        dc.DrawBitmap(w->GetWindowRect(), surface, {0, 0, surface.Width(), surface.Height()});
    }
    return screen_;
}

gfx::Bitmap HeadlessBackend::CaptureWindow(const Window& window) const {
    if (!window.IsCreated())
        return {};
    const Window* top = &window;
    // A child is cut out of its top-level window's surface. A window that has a parent but isn't a
    // child stops the climb and uses its own.
    while (top->IsChild() && top->GetParent())
        top = top->GetParent();
    // Screen coordinates become offsets into that surface: a child at (120, 80) in a window at
    // (100, 50) starts at (20, 30), or at pixel (40, 60) when the scale is 2.
    gfx::Rect r =
        window.GetWindowRect().Offset(-top->GetWindowRect().left, -top->GetWindowRect().top);
    // The surface may be denser than the window (the web backend's screen
    // at a device pixel ratio of 2): the picture is of logical pixels.
    const gfx::Bitmap& surface = top->GetSurface();
    const int32_t scale = surface.Scale();
    gfx::Bitmap picture(r.Width(), r.Height());
    gfx::RasterDC(picture).DrawBitmap(
        {0, 0, r.Width(), r.Height()}, surface,
        {r.left * scale, r.top * scale, r.right * scale, r.bottom * scale});
    return picture;
}

bool HeadlessBackend::Screenshot(const std::string& path) const {
    return CaptureScreen().WritePng(path);
}

bool HeadlessBackend::Screenshot(const std::string& path, const Window& window) const {
    return CaptureWindow(window).WritePng(path);
}

} // namespace pv::ui::headless
