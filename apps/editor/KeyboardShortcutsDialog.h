#pragma once

// Help › Keyboard Shortcuts: every key the editor answers to, the keys
// beside what they do (in two such columns when one would not fit the
// screen's height), and a Close button.

#include "platform/ui/Dialog.h"

#include <string>
#include <vector>

namespace pv::apps {

class KeyboardShortcutsDialog : public ui::Dialog {
public:
    struct Row {
        std::string keys;
        std::string action;
    };
    // The ids of a row's two texts: kFirstKeysId + 2 * row, and one more.
    static constexpr int32_t kFirstKeysId = 2000;

    explicit KeyboardShortcutsDialog(const std::vector<Row>& rows_);

    const std::vector<Row>& Rows() const { return rows; }

protected:
    std::string ModalName() const override { return "the keyboard shortcuts"; }

private:
    std::vector<Row> rows;
};

} // namespace pv::apps
