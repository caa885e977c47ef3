#include "KeyboardShortcutsDialog.h"

#include "platform/ui/DialogResult.h"

namespace pv::apps {

namespace {

constexpr int32_t kRowHeight = 10;
constexpr int32_t kKeysWidth = 96;
constexpr int32_t kActionWidth = 200;
constexpr int32_t kMargin = 8;

ui::DialogTemplate Template(const std::vector<KeyboardShortcutsDialog::Row>& rows) {
    using ui::ControlKind;
    using ui::ControlStyle;
    ui::DialogTemplate t;
    t.caption = "Keyboard Shortcuts";
    const int32_t rowsHeight = kRowHeight * static_cast<int32_t>(rows.size());
    const int32_t width = 2 * kMargin + kKeysWidth + kActionWidth;
    t.rect = {0, 0, width, rowsHeight + 2 * kMargin + 22};
    for (size_t i = 0; i < rows.size(); ++i) {
        const int32_t y = kMargin + kRowHeight * static_cast<int32_t>(i);
        const int32_t id = KeyboardShortcutsDialog::kFirstKeysId + 2 * static_cast<int32_t>(i);
        t.controls.push_back({ControlKind::Static,
                              id,
                              rows[i].keys,
                              {kMargin, y, kKeysWidth - 4, kRowHeight},
                              ControlStyle::CenterVertically});
        t.controls.push_back({ControlKind::Static,
                              id + 1,
                              rows[i].action,
                              {kMargin + kKeysWidth, y, kActionWidth, kRowHeight},
                              ControlStyle::CenterVertically});
    }
    t.controls.push_back({ControlKind::Button,
                          ui::IDOK,
                          "Close",
                          {width - kMargin - 50, rowsHeight + kMargin + 6, 50, 15},
                          ControlStyle::TabStop | ControlStyle::DefaultButton});
    return t;
}

} // namespace

KeyboardShortcutsDialog::KeyboardShortcutsDialog(const std::vector<Row>& rows)
    : ui::Dialog(Template(rows)), rows_(rows) {}

} // namespace pv::apps
