/*
 * Turns a dialog template into a window with live controls and runs it, either in a nested message
 * loop or without one. Both ways go through CreateFromTemplate, which settles font and units
 * before the window is made, because OnCreate needs them to place the controls. DoModal disables
 * the owner while RunModalLoop filters input and picks out the dialog keys; EndDialog only records
 * a result and a flag that the loop reads after the current message. Escape, closing and an Enter
 * without a default button are sent as commands, so they end up in OnCommand like button clicks.
 */
#include "platform/ui/Dialog.h"

#include "platform/ui/Button.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/DialogDataExchange.h"
#include "platform/ui/DialogInput.h"
#include "platform/ui/DialogLook.h"
#include "platform/ui/DialogResult.h"
#include "platform/ui/Edit.h"
#include "platform/ui/InputCodes.h"
#include "platform/ui/MessageLoop.h"
#include "platform/ui/ModalScope.h"
#include "platform/ui/Resources.h"
#include "platform/ui/Static.h"
#include "platform/ui/WindowFrame.h"

#include <algorithm>

namespace pv::ui {

namespace {

std::vector<Dialog*>& RunningStack() {
    static std::vector<Dialog*> running;
    return running;
}

// A kind outside the switch yields null, which AddControl refuses, so OnCreate then fails the
// whole dialog.
std::unique_ptr<DialogControl> MakeControl(const ControlTemplate& t) {
    switch (t.kind) {
    case ControlKind::Static:
        return std::make_unique<Static>(t.style);
    case ControlKind::Button:
        return std::make_unique<Button>(t.style);
    case ControlKind::Edit:
        return std::make_unique<Edit>(t.style);
    case ControlKind::ComboBox:
        return std::make_unique<ComboBox>(t.style);
    }
    return nullptr;
}

// What the frame of a window of `style` adds to its client area.
gfx::Size FrameExtra(Style style) {
    constexpr int32_t kProbe = 1000;
    gfx::Rect client = WindowFrame(style, {kProbe, kProbe}).Client();
    return {kProbe - client.Width(), kProbe - client.Height()};
}

// `window` lies in `root`'s own window tree (owned windows excluded).
bool IsInTree(const Window* window, const Window& root) {
    for (const Window* w = window; w; w = w->IsChild() ? w->GetParent() : nullptr)
        if (w == &root)
            return true;
    return false;
}

} // namespace

// An unknown id leaves dialogTemplate empty; the creating methods test for that and fail.
Dialog::Dialog(uint32_t templateId) {
    if (const DialogTemplate* t = FindDialogTemplate(templateId))
        dialogTemplate = *t;
}

Dialog::Dialog(DialogTemplate tmpl) : dialogTemplate(std::move(tmpl)) {}

Dialog::~Dialog() {
    // The window has to go here, while the controls and the other members still exist; they are
    // destroyed after this body.
    Destroy();
}

const std::vector<Dialog*>& Dialog::Running() {
    return RunningStack();
}

Dialog* Dialog::CurrentModal() {
    return RunningStack().empty() ? nullptr : RunningStack().back();
}

bool Dialog::CreateFromTemplate(Window* parent_, Style style_) {
    if (!dialogTemplate || IsCreated())
        return false;
    font = DialogUnits::FontOf(*dialogTemplate);
    units = DialogUnits::Of(font);
    // The window starts hidden whatever the template says, so that OnInitDialog can fill the
    // controls before anything shows.
    style_ &= ~Style::Visible;
    bool child = Has(style_, Style::Child);
    if (child && (!parent_ || !parent_->IsCreated()))
        return false;
    // The template's size is that of the client area, so the frame is added on top. Only a child
    // takes its position from the template; a top-level dialog starts at the origin and its
    // creator calls CenterOver.
    gfx::Size extra = FrameExtra(style_);
    gfx::Point at = child ? gfx::Point(units.ToPixelsX(dialogTemplate->rect.x),
                                       units.ToPixelsY(dialogTemplate->rect.y))
                          : gfx::Point();
    gfx::Size size(units.ToPixelsX(dialogTemplate->rect.cx) + extra.cx,
                   units.ToPixelsY(dialogTemplate->rect.cy) + extra.cy);
    // Drops the controls of an earlier creation, since a dialog may be created again after it was
    // destroyed.
    controls.clear();
    return Create(parent_, {at.x, at.y, at.x + size.cx, at.y + size.cy}, style_, 0,
                  dialogTemplate->caption);
}

int Dialog::OnCreate() {
    if (!dialogTemplate)
        return -1;
    for (const ControlTemplate& t : dialogTemplate->controls)
        if (!AddControl(MakeControl(t), units.ToPixels(t.rect), t.id, t.text))
            return -1;
    return 0;
}

// Takes ownership: a control that cannot be created is deleted on return. The pointer handed back
// stays valid while `controls` holds the control, even when the vector grows.
DialogControl* Dialog::AddControl(std::unique_ptr<DialogControl> control, const gfx::Rect& rect,
                                  int32_t id_, std::string_view text_) {
    if (!control || !IsCreated())
        return nullptr;
    control->SetFont(font);
    if (!control->CreateControl(*this, rect, id_, text_))
        return nullptr;
    controls.push_back(std::move(control));
    return controls.back().get();
}

int Dialog::DoModal(Window* owner_) {
    if (running || IsCreated() || !dialogTemplate)
        return -1;
    Window* ownerTop = owner_ && owner_->IsCreated() ? owner_->GetTopLevel() : nullptr;
    // The owner and the focused window can be destroyed while the loop runs, so both are watched
    // and their raw pointers are used afterwards only if they still exist.
    const Watched ownerGone = ownerTop ? ownerTop->Watch() : Watched();
    Window* focused = ui::GetFocus();
    const Watched focusGone = focused ? focused->Watch() : Watched();

    // A modal dialog is a top-level window whatever its template says.
    if (!CreateFromTemplate(ownerTop, (dialogTemplate->style & ~Style::Child) | Style::Popup))
        return -1;
    // Pointer input goes to the dialog now, not to a window that held it.
    if (ui::GetCapture())
        ReleaseCapture();
    CenterOver(ownerTop);

    ended = false;
    // The answer when the loop stops without EndDialog. It is set before the loop because
    // OnInitDialog may already end the dialog.
    result = IDCANCEL;
    try {
        RunningStack().push_back(this);
    } catch (...) {
        // The Ending guard does not exist yet, so a failed push has to destroy the window itself.
        Destroy();
        throw;
    }
    running = true;
    // Only an owner that was enabled is enabled again. A second dialog over the same owner finds
    // it disabled and leaves it so for the first one to restore.
    const bool disabledOwner = ownerTop && ownerTop->IsEnabled();
    if (disabledOwner)
        ownerTop->Enable(false);
    // Whatever ends the dialog, memory running out included, gives the
    // owner back its input.
    struct Ending {
        Dialog& dialog;
        bool disabledOwner;
        Window* ownerTop;
        const Watched& ownerGone;
        Window* focused;
        const Watched& focusGone;
        // The focus is given back last, because destroying the dialog takes the focus from the
        // windows that go with it. With no window focused before, `focused` is null, and the code
        // relies on a default Watched reporting itself gone.
        ~Ending() {
            auto& stack = RunningStack();
            stack.erase(std::remove(stack.begin(), stack.end(), &dialog), stack.end());
            dialog.running = false;
            if (disabledOwner && !ownerGone.IsGone())
                ownerTop->Enable(true);
            dialog.Destroy();
            if (!focusGone.IsGone())
                focused->SetFocus();
        }
    } ending{*this, disabledOwner, ownerTop, ownerGone, focused, focusGone};
    RunModalLoop();
    // The value is copied before the guard's destructor runs, so nothing that happens during
    // Destroy can change the answer.
    return result;
}

void Dialog::RunModalLoop() {
    const Watched self = Watch();
    if (OnInitDialog() && !self.IsGone()) {
        std::vector<DialogControl*> stops = TabStops();
        if (stops.empty())
            SetFocus();
        else
            GotoDlgCtrl(*stops.front());
    }
    // EndDialog called from OnInitDialog ends the dialog here, before it was ever shown.
    if (self.IsGone() || ended)
        return;
    Show();
    ModalScope scope(ModalName());
    Message msg;
    // `ended` is tested first so that a finished dialog does not wait for another message. The
    // window is tested again after GetMessage because it may go during the wait.
    while (!ended && GetMessage(msg) && !self.IsGone()) {
        // Input for windows outside the dialog is dropped, not kept for later; other messages,
        // such as Paint, pass on to any window.
        if (IsInputMessage(msg.message) && !IsWithin(msg.window.Get(), *this))
            continue;
        // Dialog keys apply only in the dialog's own child tree. A window that is merely owned
        // gets its Tab, Enter and Escape through the normal dispatch.
        if (msg.message == Msg::KeyDown && IsInTree(msg.window.Get(), *this) &&
            HandleDialogKey(static_cast<uint32_t>(msg.wParam)))
            continue;
        DispatchMessage(msg);
        // Without this break, a dialog destroyed without EndDialog would wait for one more message
        // before the loop noticed.
        if (self.IsGone())
            break;
    }
}

bool Dialog::CreateModeless(Window* parent_) {
    if (!dialogTemplate || !CreateFromTemplate(parent_, dialogTemplate->style))
        return false;
    const Watched self = Watch();
    if (!Has(dialogTemplate->style, Style::Child))
        CenterOver(parent_);
    // The return value is ignored: a modeless dialog does not move the focus to its first tab
    // stop. The override may destroy the window, which makes the creation count as failed.
    OnInitDialog();
    return !self.IsGone();
}

// While modal, the window is left for DoModal to destroy. A modeless dialog is hidden but stays
// created, so CreateModeless fails until it is destroyed.
void Dialog::EndDialog(int result_) {
    result = result_;
    ended = true;
    if (!running)
        Hide();
}

bool Dialog::UpdateData(ExchangeDirection direction) {
    DataExchange dx(*this, direction);
    DoDataExchange(dx);
    if (!dx.Failed())
        return true;
    if (auto* control = dynamic_cast<DialogControl*>(GetDlgItem(dx.FailedControl())))
        GotoDlgCtrl(*control);
    return false;
}

bool Dialog::OnInitDialog() {
    UpdateData(ExchangeDirection::Load);
    return true;
}

void Dialog::OnOK() {
    // A failed check leaves the dialog open, with UpdateData having moved the focus to the control
    // concerned.
    if (UpdateData(ExchangeDirection::Save))
        EndDialog(IDOK);
}

void Dialog::OnCancel() {
    EndDialog(IDCANCEL);
}

void Dialog::DoDataExchange(DataExchange&) {}

// An override that handles its own ids must pass the rest on to this method, or OK, Cancel and
// Escape stop working.
bool Dialog::OnCommand(uint32_t id_, uint32_t notifyCode, Window*) {
    if (notifyCode != Button::kClicked)
        return false;
    if (id_ == static_cast<uint32_t>(IDOK)) {
        OnOK();
        return true;
    }
    if (id_ == static_cast<uint32_t>(IDCANCEL)) {
        OnCancel();
        return true;
    }
    return false;
}

WindowClass Dialog::GetWindowClass() const {
    WindowClass c;
    c.background = gfx::Brush::Solid(DialogLook::Face);
    return c;
}

bool Dialog::HandleDialogKey(uint32_t vk) {
    switch (vk) {
    case Vk::Tab:
        if (Desktop::Get().KeyFlags() & KeyFlag::Shift)
            PrevDlgCtrl();
        else
            NextDlgCtrl();
        return true;
    case Vk::Return:
        if (Button* button = GetDefaultButton())
            button->Click();
        else
            Send(Msg::Command, MakeCommandParam(IDOK, Button::kClicked));
        return true;
    case Vk::Escape:
        SendCancel();
        return true;
    default:
        return false;
    }
}

// A disabled Cancel button blocks Escape and closing alike. A dialog without such a button can
// still be cancelled; the command then carries 0 as its control.
void Dialog::SendCancel() {
    Window* cancel = GetDlgItem(IDCANCEL);
    if (cancel && !cancel->IsEnabled())
        return;
    Send(Msg::Command, MakeCommandParam(IDCANCEL, Button::kClicked),
         cancel ? static_cast<intptr_t>(cancel->GetHandle().Value()) : 0);
}

void Dialog::OnClose() {
    SendCancel();
}

// The stops of a visible child dialog are inserted at that dialog's place: A, a dialog with B and
// C, then D gives A, B, C, D. The list is built anew on each call, so hidden or changed controls
// are taken into account.
std::vector<DialogControl*> Dialog::TabStops() const {
    std::vector<DialogControl*> stops;
    for (Window* child : Children()) {
        if (auto* control = dynamic_cast<DialogControl*>(child)) {
            if (control->CanTabInto())
                stops.push_back(control);
        } else if (auto* inner = dynamic_cast<Dialog*>(child);
                   inner && inner->HasStyle(Style::Visible)) {
            std::vector<DialogControl*> more = inner->TabStops();
            stops.insert(stops.end(), more.begin(), more.end());
        }
    }
    return stops;
}

void Dialog::GotoDlgCtrl(DialogControl& control) {
    // Moving the focus runs handlers that may destroy the control.
    const Watched target = control.Watch();
    control.SetFocus();
    if (!target.IsGone())
        control.OnTabbedInto();
}

void Dialog::NextDlgCtrl() {
    std::vector<DialogControl*> stops = TabStops();
    if (stops.empty())
        return;
    auto it = std::find(stops.begin(), stops.end(), ui::GetFocus());
    // With three stops, index 2 leads to (2 + 1) % 3 = 0. A focus outside the stops starts at the
    // first.
    size_t next = it == stops.end() ? 0 : (it - stops.begin() + 1) % stops.size();
    GotoDlgCtrl(*stops[next]);
}

void Dialog::PrevDlgCtrl() {
    std::vector<DialogControl*> stops = TabStops();
    if (stops.empty())
        return;
    auto it = std::find(stops.begin(), stops.end(), ui::GetFocus());
    size_t index = it == stops.end() ? 0 : it - stops.begin();
    // Adding the size first keeps the unsigned index from going below zero: 0 of three gives (0 +
    // 3 - 1) % 3 = 2. A focus outside the stops counts as index 0 and so leads to the last.
    GotoDlgCtrl(*stops[(index + stops.size() - 1) % stops.size()]);
}

Button* Dialog::GetDefaultButton() const {
    auto* focused = dynamic_cast<Button*>(ui::GetFocus());
    if (focused && IsInTree(focused, *this))
        return focused;
    return FindTemplateDefault();
}

// The dialog's direct buttons are searched before any child dialog, so an outer default wins even
// over an inner one that comes earlier.
Button* Dialog::FindTemplateDefault() const {
    for (Window* child : Children())
        if (auto* button = dynamic_cast<Button*>(child); button && button->IsTemplateDefault())
            return button;
    for (Window* child : Children())
        if (auto* inner = dynamic_cast<Dialog*>(child))
            if (Button* button = inner->FindTemplateDefault())
                return button;
    return nullptr;
}

void Dialog::OnFocusMoved() {
    // The outermost dialog draws the default mark for the whole tree.
    Dialog* top = this;
    while (top->IsChild())
        if (auto* outer = dynamic_cast<Dialog*>(top->GetParent()))
            top = outer;
        else
            break;
    // Every button in the tree is repainted, as the one that had the mark is not recorded. The
    // walk enters child dialogs only, not other kinds of window.
    std::vector<Window*> pending(top->Children().begin(), top->Children().end());
    while (!pending.empty()) {
        Window* w = pending.back();
        pending.pop_back();
        if (dynamic_cast<Button*>(w))
            w->Invalidate();
        else if (dynamic_cast<Dialog*>(w))
            pending.insert(pending.end(), w->Children().begin(), w->Children().end());
    }
}

void Dialog::SetClientSize(gfx::Size size) {
    if (!IsCreated())
        return;
    gfx::Size extra = FrameExtra(GetStyle());
    gfx::Rect old = GetWindowRect();
    // A child is moved in its parent's client coordinates, while GetWindowRect answers in screen
    // coordinates.
    if (IsChild())
        old = GetParent()->ScreenToClient(old);
    gfx::Point c = old.Center();
    int32_t w = size.cx + extra.cx;
    int32_t h = size.cy + extra.cy;
    // The far edges are computed from the near ones, so an odd size is kept: a width of 101 runs
    // from c.x - 50 to c.x + 51.
    MoveWindow({c.x - w / 2, c.y - h / 2, c.x - w / 2 + w, c.y - h / 2 + h});
}

void Dialog::CenterOver(Window* owner_) {
    if (!IsCreated() || IsChild())
        return;
    gfx::Size screen = GetScreenSize();
    gfx::Rect area = owner_ && owner_->IsCreated() ? owner_->GetTopLevel()->GetWindowRect()
                                                   : gfx::Rect(0, 0, screen.cx, screen.cy);
    gfx::Rect r = GetWindowRect();
    gfx::Point c = area.Center();
    int32_t left = c.x - r.Width() / 2;
    int32_t top = c.y - r.Height() / 2;
    // Without a known screen size there is nothing to clamp to. On a screen 800 wide, a dialog of
    // 300 centred at 750 moves from left 600 to 500. One wider than the screen starts at 0; the
    // max keeps clamp's upper bound from falling below its lower one.
    if (screen.cx > 0 && screen.cy > 0) {
        left = std::clamp(left, 0, std::max(0, screen.cx - r.Width()));
        top = std::clamp(top, 0, std::max(0, screen.cy - r.Height()));
    }
    MoveWindow({left, top, left + r.Width(), top + r.Height()});
}

} // namespace pv::ui
