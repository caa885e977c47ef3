#pragma once

// A single-line edit box. The text is UTF-8 (the window text); the caret,
// the selection and the length limit count characters (code points). A
// person types any text, moves with the arrows, Home and End (with Shift
// to select), deletes with Backspace and Delete, selects with the pointer
// or Control+A. With AutoHScroll the text scrolls sideways to keep the
// caret in view; without it typing stops at the right edge. Control
// characters are never inserted.

#include "platform/ui/DialogControl.h"

#include <cstddef>
#include <string>

namespace pv::ui {

class Edit : public DialogControl {
public:
    // The limit before SetLimitText, as on the platform.
    static constexpr size_t kDefaultLimit = 32767;

    using DialogControl::DialogControl;

    // Replaces the text whatever its length (the limit binds typing only);
    // the caret goes to the start and the view scrolls back.
    void SetText(std::string_view utf8);
    // The most characters typing and ReplaceSel may reach; 0 restores the
    // default.
    void SetLimitText(size_t chars);
    size_t GetLimitText() const { return limit; }

    struct Selection {
        size_t start = 0; // first selected character
        size_t end = 0;   // one past the last; equal to start when empty
        bool operator==(const Selection&) const = default;
    };
    Selection GetSel() const;
    // Selects [start, end) (clamped to the text, either order); the caret
    // goes to `end`.
    void SetSel(size_t start, size_t end);
    void SelectAll();
    // Replaces the selection by `utf8` as far as the limit leaves room
    // (control characters dropped); the caret follows the insertion.
    void ReplaceSel(std::string_view utf8);
    size_t GetCaret() const;
    // How far the text is scrolled to the left, in pixels.
    int32_t GetScrollOffset() const { return scroll; }

    void OnTabbedInto() override { SelectAll(); }

protected:
    WindowClass GetWindowClass() const override;
    void OnPaint() override;
    void OnSize(int32_t width, int32_t height) override;
    void OnLButtonDown(uint32_t flags, gfx::Point point) override;
    void OnMouseMove(uint32_t flags, gfx::Point point) override;
    void OnLButtonUp(uint32_t flags, gfx::Point point) override;
    void OnCaptureChanged(Window* next) override;
    void OnKeyDown(uint32_t vk) override;
    void OnChar(uint32_t codePoint) override;

private:
    class Measure;

    // The rectangle the text shows in (client coordinates).
    gfx::Rect TextArea() const;
    // Replaces [start, end) of the text by `insert`, caret after it.
    void Splice(std::u32string& chars, size_t start, size_t end, const std::u32string& insert);
    enum class Extend { No, Yes };
    void MoveCaret(size_t pos, Extend extend);
    // Scrolls so that the caret shows; the text never scrolls further
    // than its end allows.
    void ScrollToCaret(const std::u32string& chars);
    size_t IndexAt(const std::u32string& chars, int32_t clientX) const;

    size_t anchor = 0; // the selection runs from here to the caret
    size_t caret = 0;
    int32_t scroll = 0;
    size_t limit = kDefaultLimit;
    bool selecting = false; // the left button went down in the box
};

} // namespace pv::ui
