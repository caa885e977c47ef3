#pragma once

// The window of an open popup menu and the nested loop that runs it.
//
// States of the loop:
//   open       no item or one item highlighted: the one under the pointer,
//              or the one the arrows moved to (they skip separators and
//              wrap around);
//   chosen     the left button released over an item, Enter on the
//              highlighted item, or the mnemonic letter of an item ("Create
//              &Task" answers to T; when several items share a letter, it
//              moves the highlight among them instead);
//   dismissed  Escape, a press anywhere outside the menu, the focus moving
//              away from where it was, another window taking the pointer
//              capture, the owner going, or input ending.
// The menu holds the pointer capture while it runs.
// The right button and separators choose nothing. The input that chose or
// dismissed is consumed.

#include "platform/gfx/Geometry.h"
#include "platform/ui/MenuTemplate.h"
#include "platform/ui/Window.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pv::ui {

class MenuWindow : public Window {
public:
    // Shows `items` with the top-left corner at `screen`, owned by `owner`,
    // and runs the menu until it closes. The chosen command, 0 when
    // dismissed. The window is gone when this returns.
    static uint32_t Run(const std::vector<MenuItemTemplate>& items, gfx::Point screen,
                        Window& owner);

    // The popup menu open now, null when none.
    static MenuWindow* Open();

    size_t ItemCount() const { return items_.size(); }
    // The text as shown, without mnemonic marks; "" for a separator.
    std::string ItemText(size_t index) const;
    bool IsSeparator(size_t index) const;
    uint32_t ItemCommand(size_t index) const;
    // The item's rectangle on the screen; empty out of range.
    gfx::Rect ItemScreenRect(size_t index) const;
    // The first item showing `text`; -1 when none.
    int32_t FindItem(std::string_view text) const;
    int32_t Highlighted() const { return hot_; }

    // An item text as shown, and the position (in characters) and letter of
    // its mnemonic; position -1 and letter 0 when it has none.
    struct Label {
        std::string text;
        int32_t mnemonicPos = -1;
        char32_t mnemonic = 0;
    };
    static Label ParseLabel(std::string_view text);

protected:
    WindowClass GetWindowClass() const override;
    void OnPaint() override;
    // Another window took the pointer: the menu is dismissed.
    void OnCaptureChanged(Window* next) override;

private:
    explicit MenuWindow(const std::vector<MenuItemTemplate>& items);

    enum class State { Open, Chosen, Dismissed };

    bool Show(gfx::Point screen, Window& owner);
    gfx::Rect ItemRect(size_t index) const;
    // The selectable item under a client point, -1 for none.
    int32_t ItemAt(gfx::Point point) const;
    void SetHot(int32_t index);
    void Choose(int32_t index);
    void Step(int32_t direction);
    void OnPointer(const Message& msg);
    void OnKey(uint32_t vk);
    void OnLetter(char32_t letter);

    std::vector<MenuItemTemplate> items_;
    std::vector<Label> labels_;
    std::vector<int32_t> tops_; // each item's top in client pixels, and the bottom after the last
    State state_ = State::Open;
    int32_t hot_ = -1;
    int32_t chosen_ = -1;
};

} // namespace pv::ui
