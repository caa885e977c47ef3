#pragma once

// A dialog built from a template: a window with the template's caption and
// size (dialog units converted with the template's font) holding the
// template's controls, which it creates, owns and lays out.
//
// Modal: DoModal shows it over its owner and runs a nested loop until
// EndDialog; the owner is disabled meanwhile and no other window takes
// input, while every window keeps repainting. Modeless: CreateModeless
// makes it a window inside another (the editor container is one).
//
// Keyboard, in the modal loop: Tab and Shift+Tab move the focus along the
// controls that are tab stops, in template order, into child dialogs too
// (an edit box selects its text when tabbed into); Enter presses the
// default button (the focused push button, else the template's default);
// Escape sends IDCANCEL as the Cancel button does. So does closing the
// dialog: its close box, or the desktop's close (Alt+F4).
//
// Overridable: OnInitDialog, OnOK (exchange the data, then end with IDOK),
// OnCancel (end with IDCANCEL), DoDataExchange.

#include "platform/gfx/Font.h"
#include "platform/ui/DialogControl.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/DialogUnits.h"
#include "platform/ui/Window.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace pv::ui {

class Button;
class DataExchange;

enum class ExchangeDirection { Load, Save };

class Dialog : public Window {
public:
    // The template with that number; a dialog whose template the module
    // lacks cannot be created (DoModal answers -1).
    explicit Dialog(uint32_t templateId);
    explicit Dialog(DialogTemplate tmpl);
    ~Dialog() override;

    // Shows the dialog over `owner` (may be null) and runs it. Returns the
    // EndDialog result; IDCANCEL when input ends or the window goes without
    // one; -1 when the dialog cannot be created.
    int DoModal(Window* owner_ = nullptr);
    // Creates the dialog inside `parent` (a child template) or owned by it
    // (a popup template), without a loop of its own. Hidden unless shown.
    // False when the template is missing or the window cannot be made.
    bool CreateModeless(Window* parent_);
    // Ends the modal loop with `result` once the current message is done;
    // hides a modeless dialog.
    void EndDialog(int result_);

    // Moves data between the members and the controls through
    // DoDataExchange. False when a check failed (the control concerned
    // then has the focus).
    bool UpdateData(ExchangeDirection direction = ExchangeDirection::Save);

    const std::optional<DialogTemplate>& GetTemplate() const { return dialogTemplate; }
    const gfx::Font& GetDialogFont() const { return font; }
    const DialogUnits& Units() const { return units; }

    // The control with that id, of that kind; null when none.
    template <class T> T* GetControl(int32_t id_) const {
        return dynamic_cast<T*>(GetDlgItem(id_));
    }

    // Focus: to `control` (an edit box selects its text), or along the tab
    // stops, wrapping around.
    void GotoDlgCtrl(DialogControl& control);
    void NextDlgCtrl();
    void PrevDlgCtrl();
    // The button Enter presses: the focused push button, else the default
    // button of the template; null when there is neither.
    Button* GetDefaultButton() const;
    // A control inside took or lost the focus: the default button may have
    // moved.
    void OnFocusMoved();

    // The modal dialogs running now, innermost last.
    static const std::vector<Dialog*>& Running();
    // The innermost, or null.
    static Dialog* CurrentModal();
    bool IsRunningModal() const { return running; }

protected:
    // Called once the controls exist, before the dialog shows. Default:
    // loads the data into the controls. True: the focus goes to the first
    // tab stop; false: the override has placed the focus itself.
    virtual bool OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel();
    virtual void DoDataExchange(DataExchange& dx);
    // How the nested loop reads in an error: "a dialog".
    virtual std::string ModalName() const { return "a dialog"; }

    // For dialogs laid out in code: adds a control at `rect` (client
    // pixels) with the dialog's font; null when it cannot be made.
    DialogControl* AddControl(std::unique_ptr<DialogControl> control, const gfx::Rect& rect,
                              int32_t id_, std::string_view text_);
    // Resizes the window to a client area of `size`, keeping it centred on
    // the same point.
    void SetClientSize(gfx::Size size);
    // Places the dialog centred over `owner` (the screen when null), kept on
    // the screen.
    void CenterOver(Window* owner_);

    int OnCreate() override;
    WindowClass GetWindowClass() const override;
    bool OnCommand(uint32_t id_, uint32_t notifyCode, Window* control) override;
    // Cancels, as Escape does; the window stays until the dialog ends.
    void OnClose() override;

private:
    bool CreateFromTemplate(Window* parent_, Style style_);
    // DoModal's part once the dialog runs: initialises it and dispatches
    // until it ends.
    void RunModalLoop();
    // Handles Tab, Enter and Escape for the controls inside. True when used.
    bool HandleDialogKey(uint32_t vk);
    // Sends IDCANCEL as the Cancel button would; nothing while that button
    // is disabled.
    void SendCancel();
    // Tab stops in order, those of child dialogs included.
    std::vector<DialogControl*> TabStops() const;
    Button* FindTemplateDefault() const;

    std::optional<DialogTemplate> dialogTemplate;
    gfx::Font font;
    DialogUnits units{1, 1};
    std::vector<std::unique_ptr<DialogControl>> controls;
    bool running = false;
    bool ended = false;
    int result = 0;
};

} // namespace pv::ui
