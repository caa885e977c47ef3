// The desktop tests' other process, on the GTK backend:
//   pv_gtk_smoke window   shows a window, prints "ready L T R B" (its
//                         client area on the screen) once it is drawn,
//                         then one line per press, release, key and
//                         character; Escape prints "quit" and ends it.
//   pv_gtk_smoke copy HEX puts the bytes on the clipboard in the private
//                         format, prints "copied" and serves them until
//                         it is stopped.
//   pv_gtk_smoke paste [TARGET]
//                         prints the clipboard's bytes in the private
//                         format (or under TARGET, as another program
//                         asks for text or a picture) as hex, or "none".
// Exit codes: 0 done, 1 bad arguments, 2 no display, 3 input never came.

#include "platform/backend/gtk/GtkBackend.h"
#include "platform/gfx/Font.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/InputCodes.h"
#include "platform/ui/MessageLoop.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowDC.h"

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace pv;

constexpr const char* kFormat = "SMART_STATE_FORMAT";
constexpr uint32_t kIdleLimitMs = 60000;

void Say(const std::string& line) {
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

std::string Hex(const std::vector<uint8_t>& bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (uint8_t b : bytes) {
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

std::optional<std::vector<uint8_t>> FromHex(const std::string& text) {
    auto value = [](char c) {
        return c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
    };
    if (text.size() % 2)
        return std::nullopt;
    std::vector<uint8_t> bytes;
    for (size_t i = 0; i < text.size(); i += 2) {
        int hi = value(text[i]), lo = value(text[i + 1]);
        if (hi < 0 || lo < 0)
            return std::nullopt;
        bytes.push_back(static_cast<uint8_t>(hi * 16 + lo));
    }
    return bytes;
}

// Tells what reaches it, and draws a frame, a band and a line of text.
class SmokeWindow : public ui::Window {
public:
    ~SmokeWindow() override { Destroy(); }

protected:
    void OnPaint() override {
        ui::PaintDC dc(*this);
        gfx::Rect all = GetClientRect();
        dc.FillSolidRect(all, gfx::Rgb(246, 248, 252));
        dc.FillSolidRect({0, 0, all.right, 48}, gfx::Rgb(36, 98, 196));
        dc.SelectFont(
            gfx::Font::FromPoints("Arial", 120, ui::GetPixelsPerInch(), gfx::Font::kBold));
        dc.SetBkMode(gfx::BkMode::Transparent);
        dc.SetTextColor(gfx::Rgb(255, 255, 255));
        gfx::Rect band{12, 0, all.right, 48};
        dc.DrawText("Pathvane desktop smoke", band,
                    gfx::TextFormat::SingleLine | gfx::TextFormat::VCenter);
        if (!ready) {
            ready = true;
            gfx::Rect r = ClientToScreen(all);
            Say("ready " + std::to_string(r.left) + " " + std::to_string(r.top) + " " +
                std::to_string(r.right) + " " + std::to_string(r.bottom));
        }
    }
    void OnLButtonDown(uint32_t, gfx::Point p) override { Say("down " + Text(p)); }
    void OnLButtonUp(uint32_t, gfx::Point p) override { Say("up " + Text(p)); }
    void OnKeyDown(uint32_t vk) override {
        Say("key " + std::to_string(vk));
        if (vk == ui::Vk::Escape) {
            Say("quit");
            ui::PostQuitMessage(0);
        }
    }
    void OnChar(uint32_t codePoint) override { Say("char " + std::to_string(codePoint)); }

private:
    static std::string Text(gfx::Point p) {
        return std::to_string(p.x) + " " + std::to_string(p.y);
    }

    bool ready = false;
};

int RunLoop(ui::gtk::GtkBackend& backend) {
    backend.SetIdleLimit(kIdleLimitMs);
    ui::RunMessageLoop();
    for (const std::string& e : backend.Errors())
        std::fprintf(stderr, "pv_gtk_smoke: %s\n", e.c_str());
    return backend.Errors().empty() ? 0 : 3;
}

int ShowWindow(ui::gtk::GtkBackend& backend) {
    SmokeWindow window;
    if (!window.Create(nullptr, {200, 150, 640, 450}, ui::Style::Visible, 0, "Pathvane smoke"))
        return 1;
    window.SetFocus();
    return RunLoop(backend);
}

int Copy(ui::gtk::GtkBackend& backend, const std::string& hex) {
    std::optional<std::vector<uint8_t>> bytes = FromHex(hex);
    if (!bytes)
        return 1;
    // A window keeps the loop running that serves the clipboard.
    ui::Window owner;
    if (!owner.Create(nullptr, {0, 0, 40, 40}, ui::Style::Visible, 0, "Pathvane clipboard"))
        return 1;
    uint32_t format = ui::Clipboard::RegisterFormat(kFormat);
    if (!ui::Clipboard::Open(&owner) || !ui::Clipboard::Empty() ||
        !ui::Clipboard::SetData(format, *bytes))
        return 1;
    ui::Clipboard::Close();
    Say("copied");
    return RunLoop(backend);
}

int Paste(const std::string& target) {
    uint32_t format = ui::Clipboard::RegisterFormat(target);
    if (!ui::Clipboard::Open(nullptr))
        return 1;
    std::optional<std::vector<uint8_t>> bytes = ui::Clipboard::GetData(format);
    ui::Clipboard::Close();
    Say(bytes ? Hex(*bytes) : "none");
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty())
        return 1;
    std::string error;
    auto backend = pv::ui::gtk::GtkBackend::Open(error);
    if (!backend) {
        std::fprintf(stderr, "pv_gtk_smoke: %s\n", error.c_str());
        return 2;
    }
    if (args[0] == "window" && args.size() == 1)
        return ShowWindow(*backend);
    if (args[0] == "copy" && args.size() == 2)
        return Copy(*backend, args[1]);
    if (args[0] == "paste" && args.size() <= 2)
        return Paste(args.size() == 2 ? args[1] : kFormat);
    return 1;
}
