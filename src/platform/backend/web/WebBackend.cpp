/*
 * Carries page events into the headless input queue and painted window areas out to the page's
 * canvases. An event is stamped, then queued through an inherited call, and is delivered later
 * when a loop polls. Painting goes the other way: Present only merges areas into unflushed, and
 * Flush converts the pixels and hands them over. WaitForInput flushes before it suspends the
 * module, so the page shows the latest state while a nested loop waits. Cursor pictures and window
 * pixels share one staging buffer, refilled for each picture or area.
 */
#include "platform/backend/web/WebBackend.h"

#include "platform/gfx/PixelFormat.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/InputCodes.h"
#include "platform/ui/Message.h"
#include "platform/ui/MessageLoop.h"
#include "platform/ui/Window.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>

// The page's side of the screen: the element's module installs
// Module.pvPage before the control starts.
// clang-format off
EM_JS(void, pv_page_top_level, (double id, int isHost, int visible, int x, int y, int w, int h), {
    Module.pvPage.topLevel(id, isHost, visible, x, y, w, h);
});
EM_JS(void, pv_page_top_level_gone, (double id), { Module.pvPage.topLevelGone(id); });
// The pixels lie in the staging buffer, which the next present or cursor picture overwrites, so
// they are good only during the call.
EM_JS(void, pv_page_present, (double id, int x, int y, int w, int h, int scale, const uint32_t* rgba), {
    Module.pvPage.present(id, x, y, w, h, scale, rgba);
});
EM_JS(void, pv_page_cursor, (const char* name, int w, int h, const uint32_t* rgba, int hx, int hy), {
    Module.pvPage.cursor(UTF8ToString(name), w, h, rgba, hx, hy);
});
EM_JS(void, pv_page_capture, (int on), { Module.pvPage.capture(on); });
// Suspends the module until the page has queued input (1) or the element
// goes (0).
EM_JS(int, pv_wait_for_input, (), {
    return Asyncify.handleSleep(function(wake) { Module.pvPage.sleep(wake); });
});
// clang-format on

namespace pv::ui::web {

namespace {

// Our pixel form (premultiplied 0xAARRGGBB) as the canvas's RGBA bytes.
// A window's pixels are nearly all opaque: those only swap red and blue.
uint32_t ToRgba(uint32_t px) {
    // For example 0xFF3A6EA5 becomes 0xFFA56E3A, which WebAssembly's little-endian memory holds as
    // the bytes 3A 6E A5 FF: red, green, blue, alpha.
    if ((px >> 24) == 0xFF)
        return (px & 0xFF00FF00u) | ((px >> 16) & 0xFFu) | ((px & 0xFFu) << 16);
    // The other pixels also come out with alpha 0xFF, so a see-through pixel has to be written by
    // the caller, as ShowCursor does.
    const gfx::Color c = gfx::FromPixel(px);
    return 0xFF000000u | (static_cast<uint32_t>(gfx::BlueOf(c)) << 16) |
           (static_cast<uint32_t>(gfx::GreenOf(c)) << 8) | gfx::RedOf(c);
}

// A double arrives in JavaScript as a plain number and is exact for whole numbers up to 2^53.
double IdOf(const Window& window) {
    return static_cast<double>(window.GetHandle().Value());
}

} // namespace

WebBackend::WebBackend(gfx::Size screen_, int32_t scale_)
    : HeadlessBackend(screen_), scale(std::max(1, scale_)) {}

void WebBackend::SetScale(int32_t scale_) {
    // Compares the clamped value, so a scale of 0 while at 1 counts as no change.
    if (std::max(1, scale_) == scale)
        return;
    scale = std::max(1, scale_);
    // Must come before ScaleChanged: cleared afterwards, it would also drop areas presented during
    // that call.
    unflushed.clear();
    Desktop::Get().ScaleChanged();
}

// Called before the event itself is queued, so that the pause lies ahead of it in the queue.
void WebBackend::Stamp(double time) {
    // Each event moves the virtual clock on by kEventTime; a pause makes
    // up the rest of the page's time, which double clicks are measured by.
    const double next = queuedClock + kEventTime;
    // With queuedClock at 100 and an event at 250, next is 110 and the pause 140; the event's own
    // 10 ms then bring the clock to 250. The cap keeps the cast within uint32_t.
    if (time > next) {
        Pause(static_cast<uint32_t>(std::min(time - next, 1e9)));
        queuedClock = time;
    } else {
        // Events less than 10 ms apart push the clock ahead of the page: from 100, an event at 104
        // gives 110. A later event past next brings the two together again.
        queuedClock = next;
    }
}

void WebBackend::PointerAt(gfx::Point screen_, double time) {
    Stamp(time);
    MoveTo(screen_);
}

void WebBackend::Button(MouseButton button, bool down, double time) {
    Stamp(time);
    if (button == MouseButton::Left)
        down ? LeftDown() : LeftUp();
    else
        down ? RightDown() : RightUp();
}

void WebBackend::KeyAt(uint32_t vk, bool down, double time) {
    Stamp(time);
    down ? KeyDown(vk) : KeyUp(vk);
}

void WebBackend::CharAt(uint32_t codePoint, double time) {
    Stamp(time);
    std::string utf8;
    // The headless queue takes text; one code point is one character.
    if (codePoint < 0x80) {
        utf8 += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        utf8 += static_cast<char>(0xC0 | (codePoint >> 6));
        utf8 += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        // For example U+20AC becomes E2 82 AC: the top 4 bits, then two groups of 6.
        utf8 += static_cast<char>(0xE0 | (codePoint >> 12));
        utf8 += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        utf8 += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        utf8 += static_cast<char>(0xF0 | (codePoint >> 18));
        utf8 += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
        utf8 += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        utf8 += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
    Text(utf8);
}

// Posts scroll messages straight to a window instead of queueing an input event, so it takes no
// time stamp.
void WebBackend::Wheel(int32_t lines, bool horizontal) {
    const Style bar = horizontal ? Style::HScroll : Style::VScroll;
    Window* w = Desktop::Get().WindowFromPoint(PointerPosition());
    // Climbs from the window under the pointer to the nearest one with the matching scroll bar.
    // The climb ends at a window that is not a child, so the turn never passes beyond its
    // top-level window.
    while (w && !w->HasStyle(bar))
        w = w->IsChild() ? w->GetParent() : nullptr;
    if (!w || lines == 0)
        return;
    const uint32_t code = lines > 0 ? ScrollCode::LineDown : ScrollCode::LineUp;
    const uint32_t message = horizontal ? Msg::HScroll : Msg::VScroll;
    const WindowHandle target = w->GetHandle();
    // A turn of -3 posts three LineUp messages and then a single EndScroll.
    for (int32_t i = 0; i < std::abs(lines); ++i)
        PostMessage(target, message, MakeScrollParam(code, 0));
    PostMessage(target, message, MakeScrollParam(ScrollCode::EndScroll, 0));
}

void WebBackend::ShowCursor(const Cursor& cursor_) {
    // The base keeps the cursor too, so ShownCursor answers here as it does without a page.
    HeadlessBackend::ShowCursor(cursor_);
    const gfx::Bitmap& image = cursor_.Image();
    if (cursor_.GetKind() != Cursor::Kind::Custom || image.IsNull()) {
        // Without a picture the page gets the name alone, with a size of 0 x 0.
        pv_page_cursor(cursor_.Name().c_str(), 0, 0, nullptr, 0, 0);
        return;
    }
    // White is the picture's background: it shows the page through.
    staging.resize(static_cast<size_t>(image.Width()) * image.Height());
    const uint32_t* data = image.Data();
    // A 0 has zero alpha as well as zero colour, and so is transparent on the canvas.
    for (size_t i = 0; i < staging.size(); ++i)
        staging[i] = gfx::FromPixel(data[i]) == gfx::kWhite ? 0 : ToRgba(data[i]);
    pv_page_cursor(cursor_.Name().c_str(), image.Width(), image.Height(), staging.data(),
                   cursor_.HotSpot().x, cursor_.HotSpot().y);
}

void WebBackend::CaptureChanged(Window* window) {
    pv_page_capture(window != nullptr);
}

void WebBackend::TopLevelChanged(Window& window) {
    const gfx::Rect r = window.GetWindowRect();
    pv_page_top_level(IdOf(window), &window == host, window.IsVisible(), r.left, r.top, r.Width(),
                      r.Height());
}

// Both unflushed and host hold plain pointers. An entry left behind would make the next Flush read
// a destroyed window, and a stale host could match a new window made at the same address.
void WebBackend::TopLevelDestroyed(Window& window) {
    std::erase_if(unflushed, [&](const auto& entry) { return entry.first == &window; });
    if (&window == host)
        host = nullptr;
    pv_page_top_level_gone(IdOf(window));
}

void WebBackend::Present(Window& window, const gfx::Rect& area) {
    if (area.IsEmpty())
        return;
    // Keeps one rectangle for each window: (0,0)-(10,10) and (50,50)-(60,60) become (0,0)-(60,60).
    // Pixels between them are sent too, as the surface holds them at the flush.
    for (auto& [w, dirty] : unflushed)
        if (w == &window) {
            dirty = dirty.Union(area);
            return;
        }
    unflushed.emplace_back(&window, area);
}

void WebBackend::Flush() {
    std::vector<std::pair<Window*, gfx::Rect>> pending_;
    // Emptied before the loop, so an area presented meanwhile waits for the next Flush and cannot
    // disturb the list being walked.
    pending_.swap(unflushed);
    for (const auto& [window, area] : pending_)
        PresentNow(*window, area);
}

// The area is in the window's logical pixels; the page gets the surface's
// own pixels under it, as many as the surface holds.
void WebBackend::PresentNow(Window& window, const gfx::Rect& area) {
    const gfx::Bitmap& surface = window.GetSurface();
    const int32_t density = surface.Scale();
    // At density 2 the logical area (10,5)-(20,15) covers the surface pixels (20,10)-(40,30).
    const gfx::Rect dense{area.left * density, area.top * density, area.right * density,
                          area.bottom * density};
    // The clip keeps the row reads below inside the surface when the area reaches past its edges.
    const gfx::Rect r = dense.Intersect({0, 0, surface.Width(), surface.Height()});
    if (r.IsEmpty())
        return;
    staging.resize(static_cast<size_t>(r.Width()) * r.Height());
    const uint32_t* data = surface.Data();
    uint32_t* out = staging.data();
    for (int32_t y = r.top; y < r.bottom; ++y) {
        const uint32_t* row = data + static_cast<ptrdiff_t>(y) * surface.Width();
        for (int32_t x = r.left; x < r.right; ++x)
            *out++ = ToRgba(row[x]);
    }
    // Position and size are in surface pixels here, unlike those of TopLevelChanged; the density
    // lets the page relate the two.
    pv_page_present(IdOf(window), r.left, r.top, r.Width(), r.Height(), density, staging.data());
}

void WebBackend::PresentAll() {
    for (Window* w : Desktop::Get().TopLevels()) {
        // Hidden windows are reported as well, and each window's place goes out before its pixels,
        // which wait for the Flush at the end.
        TopLevelChanged(*w);
        if (w->IsVisible()) {
            // Present takes logical pixels, and PresentNow multiplies them by the density again.
            const gfx::Size logical = w->GetSurface().LogicalSize();
            Present(*w, {0, 0, logical.cx, logical.cy});
        }
    }
    Flush();
}

bool WebBackend::WaitForInput(std::string_view waiter) {
    if (HasInputSource())
        return HeadlessBackend::WaitForInput(waiter);
    if (PollInput())
        return true;
    // The top level never waits: the browser's loop is it.
    if (waiter.empty() || closed)
        return false;
    // Last chance to show what was painted: the module does not run again until the page wakes it.
    Flush();
    // Tests closed again, since Close may be called while the module is suspended.
    return pv_wait_for_input() != 0 && !closed;
}

} // namespace pv::ui::web
