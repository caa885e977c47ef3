#pragma once

// The open list of a ComboBox: a popup with a thin frame below the box,
// with a vertical scroll bar when its items do not fit.
//
// It runs as a nested loop with these states:
//   open      the item under the pointer, or the one the arrows reach, is
//             highlighted; Page Up/Down, Home, End and letters move the
//             highlight too, and the scroll bar scrolls;
//   chosen    a release of the left button over an item, or Enter (or Tab)
//             on the highlighted one: the list closes and the box selects
//             that item;
//   cancelled Escape, a press anywhere outside the list (the box
//             included), the focus moving away, another window taking the
//             pointer capture, the box going, or input ending: the list
//             closes and the selection stays.
// The list holds the pointer capture while it runs, except while its
// scroll bar is being dragged.

#include "platform/ui/Window.h"

#include <cstdint>
#include <string>

namespace pv::ui {

class ComboBox;

class ComboBoxList : public Window {
public:
    // Runs the list for `box`; the chosen index, or -1 when cancelled.
    static int32_t Run(ComboBox& box_);

    // The list open now, null when none.
    static ComboBoxList* Open();

    ComboBox& Box() const { return box; }
    int32_t Count() const;
    std::string ItemText(int32_t index) const;
    // The item's rectangle on the screen; empty when it is scrolled out of
    // view or out of range.
    gfx::Rect ItemScreenRect(int32_t index) const;
    int32_t Highlighted() const { return hot; }
    int32_t TopIndex() const { return top; }
    int32_t VisibleCount() const { return visible; }

protected:
    WindowClass GetWindowClass() const override;
    void OnPaint() override;
    void OnVScroll(uint32_t code, int32_t pos) override;
    // Another window took the pointer: the list is cancelled.
    void OnCaptureChanged(Window* next) override;

private:
    explicit ComboBoxList(ComboBox& box_);

    enum class State { Open, Chosen, Cancelled };

    bool Show(int32_t visible_, bool scrollBar);
    // The item under a client point, -1 for none.
    int32_t ItemAt(gfx::Point point) const;
    gfx::Rect ItemRect(int32_t index) const;
    void SetHot(int32_t index);
    void ScrollTo(int32_t top_);
    void Choose(int32_t index);
    void OnPointer(const Message& msg);
    // Runs a press on the scroll bar, then takes the capture back.
    void TrackScrollBar(gfx::Point screen);
    void OnKey(uint32_t vk);
    void OnLetter(char32_t letter);

    ComboBox& box;
    State state = State::Open;
    int32_t chosen = -1;
    int32_t hot = -1;
    int32_t top = 0;
    int32_t visible = 1;
    bool trackingBar = false;
};

} // namespace pv::ui
