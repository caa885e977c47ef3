/*
 * Lays out a dialog whose size and controls are computed from the list of shortcuts. ColumnsFor
 * picks one or two columns from the screen's height, and Template then places two static texts per
 * row and a Close button below them. The constructor also copies the rows, so Rows stays valid
 * after the caller's list is gone.
 */
#include "KeyboardShortcutsDialog.h"

#include "platform/ui/Desktop.h"
#include "platform/ui/DialogResult.h"
#include "platform/ui/DialogUnits.h"

namespace pv::apps {

namespace {

constexpr int32_t kRowHeight = 10;
constexpr int32_t kKeysWidth = 80;
constexpr int32_t kActionWidth = 170;
constexpr int32_t kMargin = 8;
// Below the rows: the Close button and the space around it.
constexpr int32_t kFooter = 22;
// The caption our window system draws, in dialog units at most.
constexpr int32_t kCaption = 14;

// The rows fall into as many columns of keys and actions as it takes for
// the dialog to fit the screen's height, at most two.
int32_t ColumnsFor(const ui::DialogTemplate& t, size_t rows) {
    // Dialog units scale with the font, so the height is converted with the font of the template
    // being built. For 45 rows it is 450 + 16 + 22 + 14 = 502 units.
    const ui::DialogUnits units = ui::DialogUnits::Of(ui::DialogUnits::FontOf(t));
    const int32_t oneColumn =
        kRowHeight * static_cast<int32_t>(rows) + 2 * kMargin + kFooter + kCaption;
    return units.ToPixelsY(oneColumn) > ui::GetScreenSize().cy ? 2 : 1;
}

ui::DialogTemplate Template(const std::vector<KeyboardShortcutsDialog::Row>& rows) {
    using ui::ControlKind;
    using ui::ControlStyle;
    ui::DialogTemplate t;
    t.caption = "Keyboard Shortcuts";
    const int32_t columns = ColumnsFor(t, rows.size());
    // Rounded up so that the last column is the shorter one: 45 rows in two columns give 23 and
    // 22. With no rows this is 0, but the loop that divides by it does not run then.
    const auto perColumn = static_cast<int32_t>((rows.size() + columns - 1) / columns);
    const int32_t rowsHeight = kRowHeight * perColumn;
    const int32_t columnWidth = kKeysWidth + kActionWidth;
    const int32_t width = 2 * kMargin + columns * columnWidth;
    t.rect = {0, 0, width, rowsHeight + 2 * kMargin + kFooter};
    for (size_t i = 0; i < rows.size(); ++i) {
        const auto index = static_cast<int32_t>(i);
        // Rows run down a column before the next begins: with 23 per column, index 23 lands at the
        // top of the second.
        const int32_t x = kMargin + (index / perColumn) * columnWidth;
        const int32_t y = kMargin + kRowHeight * (index % perColumn);
        // Row 3 gets the ids 2006 for its keys and 2007 for its action.
        const int32_t id = KeyboardShortcutsDialog::kFirstKeysId + 2 * index;
        t.controls.push_back({ControlKind::Static,
                              id,
                              rows[i].keys,
                              {x, y, kKeysWidth - 4, kRowHeight},
                              ControlStyle::CenterVertically});
        t.controls.push_back({ControlKind::Static,
                              id + 1,
                              rows[i].action,
                              {x + kKeysWidth, y, kActionWidth - 4, kRowHeight},
                              ControlStyle::CenterVertically});
    }
    // The button carries IDOK, so closing is left to ui::Dialog and this class needs no command
    // handler.
    t.controls.push_back({ControlKind::Button,
                          ui::IDOK,
                          "Close",
                          {width - kMargin - 50, rowsHeight + kMargin + 6, 50, 15},
                          ControlStyle::TabStop | ControlStyle::DefaultButton});
    return t;
}

} // namespace

KeyboardShortcutsDialog::KeyboardShortcutsDialog(const std::vector<Row>& rows_)
    : ui::Dialog(Template(rows_)), rows(rows_) {}

} // namespace pv::apps
