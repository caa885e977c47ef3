#pragma once

// Message boxes: a modal dialog titled with the application's title
// (string AFX_IDS_APP_TITLE) showing a text, wrapped to a comfortable width, with an
// optional stop icon and OK or Yes and No buttons. Enter presses the
// default button; Escape answers OK in an OK box and does nothing in a
// Yes/No box, as on the platform.

#include "platform/ui/Dialog.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pv::ui {

// The platform's values, so the flags combine as the product writes them.
enum class MessageBoxFlags : uint32_t {
    Ok = 0x0,
    YesNo = 0x4,
    IconStop = 0x10,
    DefaultButton2 = 0x100, // the second button is the default (No)
};

constexpr MessageBoxFlags operator|(MessageBoxFlags a, MessageBoxFlags b) {
    return static_cast<MessageBoxFlags>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
constexpr bool Has(MessageBoxFlags set, MessageBoxFlags flag) {
    return (static_cast<uint32_t>(set) & static_cast<uint32_t>(flag)) != 0;
}

// Shows `text` modally over `owner` (may be null) and returns the answer:
// IDOK, IDYES or IDNO; IDCANCEL when none came (input ended, the box was
// destroyed).
int MessageBox(Window* owner, std::string_view text, MessageBoxFlags flags = MessageBoxFlags::Ok);

class MessageBoxWindow : public Dialog {
public:
    MessageBoxWindow(std::string text_, MessageBoxFlags flags_);

    // The message box open now (the innermost), null when none.
    static MessageBoxWindow* Open();

    const std::string& Text() const { return text; }
    bool HasStopIcon() const { return Has(flags, MessageBoxFlags::IconStop); }
    struct ButtonInfo {
        int32_t id;
        std::string label;
        gfx::Rect screenRect; // empty while the box has no window
    };
    // In order from the left.
    std::vector<ButtonInfo> Buttons() const;
    // The answer Enter gives when no other button has the focus.
    int32_t DefaultAnswer() const;

protected:
    bool OnInitDialog() override;
    void OnCancel() override;
    bool OnCommand(uint32_t id_, uint32_t notifyCode, Window* control) override;
    void OnPaint() override;
    std::string ModalName() const override { return "a message box"; }

private:
    std::vector<int32_t> AnswerIds() const;

    std::string text;
    MessageBoxFlags flags;
    gfx::Rect iconRect;
    int32_t stripTop = 0; // where the button strip begins
};

} // namespace pv::ui
