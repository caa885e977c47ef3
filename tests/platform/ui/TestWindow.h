/*
 * Lets a test see the order in which windows receive messages and step into their handling. Each
 * logging override writes its line first and then runs a hook, returns a preset answer or calls
 * the base. Hooks and answers are public fields that a test sets before it triggers the message.
 * Several windows can share one log, so lines from parents, children and popups appear in the
 * order they were handled.
 */
#pragma once

// A window for tests: it writes every message it handles to a shared log,
// one line each, prefixed with its name ("a LButtonDown 1 (10, 20)"), and
// then does the default handling unless the test gave it something else to
// do (a nested loop in a button handler, a paint that draws).

#include "platform/gfx/DeviceContext.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowDC.h"

#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace pv::ui::test {

using Log = std::vector<std::string>;

class TestWindow : public Window {
public:
    // The log is kept by reference and must outlive the window, whose destruction can still write
    // to it.
    TestWindow(std::string name_, Log& log_, WindowClass windowClass_ = WindowClass())
        : name(std::move(name_)), log(log_), windowClass(std::move(windowClass_)) {}
    // Destroying here, while the object is still a TestWindow, lets OnDestroy reach the override
    // below; from the base destructor the call would no longer get there.
    ~TestWindow() override { Destroy(); }

    const std::string& Name() const { return name; }

    // Replace the default handling of a message.
    std::function<void(uint32_t flags, gfx::Point p)> onLButtonDown;
    std::function<void(uint32_t flags, gfx::Point p)> onLButtonUp;
    std::function<void(uint32_t flags, gfx::Point p)> onMouseMove;
    // Runs inside the paint, with the paint context.
    std::function<void(PaintDC& dc)> onPaint;
    std::function<void(const Message& msg)> onUser;
    std::function<void()> onDestroy;
    // Result of OnCreate. With -1, Create fails and a Destroy line follows the Create line.
    int createResult = 0;
    // Empty leaves the answer to the base class; false is an answer of its own and keeps the base
    // from being asked.
    std::optional<bool> setCursorAnswer;
    bool handleContextMenu = false;
    bool handleCommand = false;
    bool handleWheel = false;
    // Turns off only the log lines; onMouseMove still runs.
    bool logMoves = true;

    // Of the last paint: the painted rectangle.
    gfx::Rect lastPaintRect;

    // User messages are logged by their distance from Msg::User, so Msg::User + 2 becomes "User
    // 2". Without an onUser hook they go to the base unlogged.
    intptr_t WindowProc(const Message& msg) override {
        if (msg.message >= Msg::User && onUser) {
            Write("User " + std::to_string(msg.message - Msg::User));
            onUser(msg);
            return 0;
        }
        return Window::WindowProc(msg);
    }

protected:
    WindowClass GetWindowClass() const override { return windowClass; }

    int OnCreate() override {
        Write("Create");
        return createResult;
    }
    // The line is written before the hook runs, so whatever the hook causes is logged after it.
    void OnDestroy() override {
        Write("Destroy");
        if (onDestroy)
            onDestroy();
    }
    void OnSize(int32_t w, int32_t h) override {
        Write("Size " + std::to_string(w) + " " + std::to_string(h));
    }
    // The context lives until the hook returns, and lastPaintRect is already set when the hook
    // starts. The base paint is not called, so without a hook nothing more is drawn here.
    void OnPaint() override {
        PaintDC dc(*this);
        lastPaintRect = dc.PaintRect();
        Write("Paint " + Text(dc.PaintRect()));
        if (onPaint)
            onPaint(dc);
    }
    bool OnEraseBkgnd(gfx::DeviceContext& dc) override {
        Write("Erase");
        return Window::OnEraseBkgnd(dc);
    }
    void OnLButtonDown(uint32_t flags, gfx::Point p) override {
        Write("LButtonDown " + std::to_string(flags) + " " + Text(p));
        if (onLButtonDown)
            onLButtonDown(flags, p);
    }
    void OnLButtonUp(uint32_t flags, gfx::Point p) override {
        Write("LButtonUp " + std::to_string(flags) + " " + Text(p));
        if (onLButtonUp)
            onLButtonUp(flags, p);
    }
    void OnLButtonDblClk(uint32_t flags, gfx::Point p) override {
        Write("LButtonDblClk " + std::to_string(flags) + " " + Text(p));
    }
    void OnRButtonDown(uint32_t flags, gfx::Point p) override {
        Write("RButtonDown " + std::to_string(flags) + " " + Text(p));
    }
    // Unlike the other button handlers, this one goes on to the base, so the default reaction to a
    // released right button still takes place.
    void OnRButtonUp(uint32_t flags, gfx::Point p) override {
        Write("RButtonUp " + std::to_string(flags) + " " + Text(p));
        Window::OnRButtonUp(flags, p);
    }
    void OnMouseMove(uint32_t flags, gfx::Point p) override {
        if (logMoves)
            Write("MouseMove " + std::to_string(flags) + " " + Text(p));
        if (onMouseMove)
            onMouseMove(flags, p);
    }
    // With handleWheel set the base is skipped, and the message counts as handled.
    bool OnMouseWheel(WheelAxis axis, uint32_t flags, int32_t delta, gfx::Point screen) override {
        Write(std::string(axis == WheelAxis::Vertical ? "MouseWheel " : "MouseHWheel ") +
              std::to_string(flags) + " " + std::to_string(delta) + " " + Text(screen));
        return handleWheel || Window::OnMouseWheel(axis, flags, delta, screen);
    }
    void OnContextMenu(Window* w, gfx::Point screen) override {
        Write("ContextMenu " + NameOf(w) + " " + Text(screen));
        if (!handleContextMenu)
            Window::OnContextMenu(w, screen);
    }
    bool OnSetCursor(Window* w, uint32_t hit, uint32_t mouseMessage) override {
        Write("SetCursor " + NameOf(w) + " " + std::to_string(hit) + " " +
              std::to_string(mouseMessage));
        if (setCursorAnswer)
            return *setCursorAnswer;
        return Window::OnSetCursor(w, hit, mouseMessage);
    }
    // Returns the preset answer without asking the base, so a false here means the command was not
    // handled by this window.
    bool OnCommand(uint32_t id_, uint32_t code, Window* control) override {
        Write("Command " + std::to_string(id_) + " " + std::to_string(code) + " " +
              NameOf(control));
        return handleCommand;
    }
    void OnHScroll(uint32_t code, int32_t pos) override {
        Write("HScroll " + std::to_string(code) + " " + std::to_string(pos));
    }
    void OnVScroll(uint32_t code, int32_t pos) override {
        Write("VScroll " + std::to_string(code) + " " + std::to_string(pos));
    }
    void OnKeyDown(uint32_t vk) override { Write("KeyDown " + std::to_string(vk)); }
    void OnKeyUp(uint32_t vk) override { Write("KeyUp " + std::to_string(vk)); }
    void OnChar(uint32_t cp) override { Write("Char " + std::to_string(cp)); }
    void OnSetFocus(Window* previous) override { Write("SetFocus " + NameOf(previous)); }
    void OnKillFocus(Window* next) override { Write("KillFocus " + NameOf(next)); }
    void OnCaptureChanged(Window* next) override { Write("CaptureChanged " + NameOf(next)); }
    void OnDropFiles(const std::vector<std::string>& files, gfx::Point p) override {
        std::string line = "DropFiles " + Text(p);
        for (const std::string& file : files)
            line += " " + file;
        Write(line);
    }

private:
    void Write(const std::string& line) { log.push_back(name + " " + line); }
    // Gives "null" for no window and "?" for a window that is not a TestWindow.
    static std::string NameOf(Window* w) {
        auto* t = dynamic_cast<TestWindow*>(w);
        return t ? t->name : w ? "?" : "null";
    }
    static std::string Text(gfx::Point p) {
        std::ostringstream s;
        s << p;
        return s.str();
    }
    static std::string Text(const gfx::Rect& r) {
        std::ostringstream s;
        s << r;
        return s.str();
    }

    std::string name;
    Log& log;
    WindowClass windowClass;
};

// Log lines that start with `prefix`.
inline Log Lines(const Log& log, const std::string& prefix) {
    Log out;
    for (const auto& line : log)
        if (line.rfind(prefix, 0) == 0)
            out.push_back(line);
    return out;
}

} // namespace pv::ui::test
