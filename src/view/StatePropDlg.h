#pragma once

// The "Task Properties" dialog (IDD_STATE_PROPERTIES): a task node's name and its
// task type, chosen among the catalogue's task types in key order. The
// caller sets both members, runs the dialog modally and, after Save, reads
// them back; after Cancel they mean nothing.

#include "platform/ui/Dialog.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace pv {

class StatePropDlg : public ui::Dialog {
public:
    // Typing stops at this many characters; Save refuses a longer name put
    // in by other means.
    static constexpr size_t kMaxNameLength = 255;
    // The line-break mark of the one-line diagram text: a name holding it
    // would come back from the text split in two lines.
    static constexpr std::string_view kLineBreakMark = "-br-";
    static constexpr const char* kLineBreakNameText =
        "A task name cannot contain \"-br-\", which the diagram text uses to mark a line "
        "break. Please change the name.";

    StatePropDlg();

    std::string taskName;
    // The key of the selected type. Save leaves it unchanged when no entry
    // is selected (a type the catalogue does not have opens with none).
    std::string taskTypeKey;

protected:
    // Fills the list and selects the first entry of `taskTypeKey`.
    bool OnInitDialog() override;
    // Refuses a name that is too long or holds the line-break mark, telling
    // the user and keeping the dialog open with the name selected.
    void OnOK() override;
    void DoDataExchange(ui::DataExchange& dx) override;
};

} // namespace pv
