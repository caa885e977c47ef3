#pragma once

// The window of an open popup menu and the nested loop that runs it.
//
// States of the loop:
//   open       no item or one item highlighted: the one under the pointer,
//              or the one the arrows moved to (they skip separators and
//              greyed items, and wrap around);
//   chosen     the left button released over an item, Enter on the
//              highlighted item, or the mnemonic letter of an item ("Create
//              &Task" answers to T; when several items share a letter, it
//              moves the highlight among them instead);
//   submenu    an item with a submenu was highlighted by the pointer or
//              chosen: the submenu runs its own loop beside it, and what it
//              chose is chosen here; Escape or Left there comes back here;
//   left/right Left or Right (that opened no submenu) in a menu that is
//              part of a bar or a submenu, for the bar to open its
//              neighbour;
//   handed over the pointer moved or pressed where the caller's handOver
//              says it belongs to the caller (another title of the bar, the
//              parent menu);
//   dismissed  Escape, a press anywhere outside the menu, the focus moving
//              away from where it was, another window taking the pointer
//              capture, the owner going, or input ending.
// The menu holds the pointer capture while it runs (a submenu takes it
// over while it runs, and gives it back).
// The right button, separators and greyed items choose nothing. The input
// that chose or dismissed is consumed.

#include "platform/gfx/DeviceContext.h"
#include "platform/gfx/Geometry.h"
#include "platform/ui/MenuTemplate.h"
#include "platform/ui/Window.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace pv::ui {

class MenuWindow : public Window {
public:
    enum class Highlight { None, First };
    enum class Sides { Ignored, End };
    struct Options {
        // First: opened from the keyboard, the first item is highlighted.
        Highlight highlight = Highlight::None;
        // End: Left and Right end the menu (when Right opens no submenu).
        Sides sides = Sides::Ignored;
        // True where a pointer move or press (`press`) at a screen point
        // belongs to the caller; none: nowhere.
        std::function<bool(gfx::Point screen, bool press)> handOver;
    };
    struct Result {
        enum class End { Chosen, Dismissed, Left, Right, HandedOver };
        End end = End::Dismissed;
        // Chosen: the item's command.
        uint32_t command = 0;
        // HandedOver: where the pointer was, and whether it was a press.
        gfx::Point point;
        bool press = false;
    };

    // Shows `items` with the top-left corner at `screen`, owned by `owner`,
    // and runs the menu until it closes. The chosen command, 0 when
    // dismissed. The window is gone when this returns.
    static uint32_t Run(const std::vector<MenuItemTemplate>& items_, gfx::Point screen,
                        Window& owner_);
    // The same, telling how the menu ended.
    static Result Track(const std::vector<MenuItemTemplate>& items_, gfx::Point screen,
                        Window& owner_, const Options& options_);

    // The popup menu open now, null when none.
    static MenuWindow* Open();

    size_t ItemCount() const { return items.size(); }
    // The text as shown, without mnemonic marks or shortcut; "" for a
    // separator.
    std::string ItemText(size_t index) const;
    // The shortcut shown at the item's right; "" for none.
    std::string ItemShortcut(size_t index) const;
    bool HasSubmenu(size_t index) const;
    bool IsEnabled(size_t index) const;
    bool IsSeparator(size_t index) const;
    uint32_t ItemCommand(size_t index) const;
    // The item's rectangle on the screen; empty out of range.
    gfx::Rect ItemScreenRect(size_t index) const;
    // The first item showing `text`; -1 when none.
    int32_t FindItem(std::string_view text_) const;
    int32_t Highlighted() const { return hot; }

    // An item text as shown, and the position (in characters) and letter of
    // its mnemonic; position -1 and letter 0 when it has none. The shortcut
    // is what follows the first tab.
    struct Label {
        std::string text;
        int32_t mnemonicPos = -1;
        char32_t mnemonic = 0;
        std::string shortcut;
    };
    static Label ParseLabel(std::string_view text_);

protected:
    WindowClass GetWindowClass() const override;
    void OnPaint() override;
    // Another window took the pointer: the menu is dismissed.
    void OnCaptureChanged(Window* next) override;

private:
    MenuWindow(const std::vector<MenuItemTemplate>& items_, const Options& options_);

    enum class State { Open, Ended };

    bool Show(gfx::Point screen, Window& owner_);
    void Loop(Window& owner_);
    gfx::Rect ItemRect(size_t index) const;
    // The item that can be highlighted under a client point, -1 for none.
    int32_t ItemAt(gfx::Point point) const;
    bool Selectable(int32_t index) const;
    void SetHot(int32_t index);
    void Choose(int32_t index, Highlight submenuHighlight);
    void End(Result::End end);
    void Step(int32_t direction);
    void OnPointer(const Message& msg);
    void OnPointerAt(gfx::Point point, bool inside, uint32_t message);
    void OnKey(uint32_t vk);
    void OnLetter(char32_t letter);
    void OpenSubmenu(int32_t index, Highlight highlight);
    void PaintItem(gfx::DeviceContext& dc, size_t index, const gfx::TextMetrics& tm) const;

    std::vector<MenuItemTemplate> items;
    std::vector<Label> labels;
    std::vector<int32_t> tops; // each item's top in client pixels, and the bottom after the last
    Options options;
    State state = State::Open;
    Result result;
    int32_t hot = -1;
    // Set while a submenu runs, whose capture is no dismissal.
    bool inSubmenu = false;
};

} // namespace pv::ui
