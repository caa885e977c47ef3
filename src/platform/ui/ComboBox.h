#pragma once

// A drop-down list without an edit field: a box that shows the selected
// item and, when clicked, opens the list of items below it (ComboBoxList).
// Items keep the order they were added in and carry one value of data
// each. Nothing is selected until the program or the person chooses.
//
// With the focus in the closed box, Up, Down, Home, End, Page Up and Page
// Down move the selection, and a typed letter selects the next item that
// starts with it. Every change a person makes sends the parent kSelChange;
// changes made by the program send nothing.

#include "platform/ui/DialogControl.h"

#include <cstdint>
#include <string>
#include <vector>

namespace pv::ui {

class ComboBox : public DialogControl {
public:
    static constexpr uint32_t kSelChange = 1;
    // The answer for "no item": no selection, or an index out of range.
    static constexpr int32_t kNone = -1;

    using DialogControl::DialogControl;

    // `rect` covers the box and its open list, as a template gives it: the
    // box takes the height of one line and the list what remains.
    bool CreateControl(Window& parent_, const gfx::Rect& rect, int32_t id_,
                       std::string_view text_) override;

    // Appends an item; returns its index.
    int32_t AddString(std::string_view text_);
    int32_t GetCount() const { return static_cast<int32_t>(items.size()); }
    // "" for an index out of range.
    std::string GetLBText(int32_t index) const;
    // False for an index out of range.
    bool SetItemData(int32_t index, uintptr_t data);
    // 0 for an index out of range.
    uintptr_t GetItemData(int32_t index) const;
    int32_t GetCurSel() const { return current; }
    // Selects `index`; kNone or an index out of range clears the selection
    // and answers kNone. Sends no notification.
    int32_t SetCurSel(int32_t index);
    // Removes every item and the selection.
    void ResetContent();

    // Opens the list and runs it until the person closes it (a click on
    // the box does this). Nothing when there is no window.
    void ShowDropDown();
    bool GetDroppedState() const { return dropped; }

    // The height of one item in the list, and of the closed box.
    int32_t ItemHeight() const;
    int32_t BoxHeight() const { return ItemHeight() + 6; }
    // The height the template leaves for the open list.
    int32_t ListHeight() const { return listHeight; }
    // How many items the open list shows at once (at least one).
    int32_t VisibleItems() const;

    // The first item after `from` (wrapping around) whose text starts with
    // `letter`, ignoring case; kNone when there is none.
    int32_t NextWithLetter(int32_t from, char32_t letter) const;

protected:
    WindowClass GetWindowClass() const override;
    void OnPaint() override;
    void OnLButtonDown(uint32_t flags, gfx::Point point) override;
    void OnKeyDown(uint32_t vk) override;
    void OnChar(uint32_t codePoint) override;

private:
    // Selects `index` for the person; notifies when the selection changed.
    void Choose(int32_t index);

    struct Item {
        std::string text;
        uintptr_t data = 0;
    };
    std::vector<Item> items;
    int32_t current = kNone;
    int32_t listHeight = 0;
    bool dropped = false;
};

} // namespace pv::ui
