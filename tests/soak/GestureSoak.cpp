/*
 * Drives a live diagram control with random gestures, commands, keys and clipboard changes, and
 * checks that its state stays consistent. All choices come from one seeded generator, so adding or
 * moving a single draw can change everything a seed does afterwards. Step performs one action;
 * when that opens a menu, dialog or drag, the nested loop asks Answer for more input until it
 * ends. Check then tests the model, the hit tests, a schema round trip and, at intervals, the edit
 * history. Both report through NoteFault, and Check hands the kept fault out.
 */
#include "GestureSoak.h"

#include "HitIndexAgreement.h"
#include "ModelInvariants.h"
#include "RandomDiagram.h"

#include "model/ClipboardChannel.h"
#include "model/Connectable.h"
#include "model/Link.h"
#include "model/ModelMgr.h"
#include "model/Transition.h"
#include "persist/DiagramDocument.h"
#include "platform/ole/Dispatch.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/ComboBoxList.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/InputCodes.h"
#include "platform/ui/MenuWindow.h"
#include "platform/ui/Message.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/MessageLoop.h"
#include "platform/ui/Style.h"
#include "view/EditHistory.h"
#include "view/LayoutMgr.h"

#include <sstream>
#include <utility>
#include <vector>

namespace pv::test {

namespace {

constexpr gfx::Rect kControlRect{0, 0, 800, 600};
// After every step the hit tests are compared with a walk of the shapes at
// every 32 pixels of the view and a margin around it, and beside the
// edges of every shape.
constexpr int32_t kHitGridStep = 32;
constexpr int32_t kBeyondView = 40;

// What people type into the dialogs' edit boxes.
const std::vector<std::string> kTyped = {
    "x", "New name", " ", "Ünïcødé ✓", "-br-", "END DATA", std::string(300, 'z'), "\t",
};

const std::vector<uint32_t> kDialogKeys = {
    ui::Vk::Tab, ui::Vk::Return, ui::Vk::Escape, ui::Vk::Back, ui::Vk::Delete, ui::Vk::Home,
    ui::Vk::End, ui::Vk::Left,   ui::Vk::Right,  ui::Vk::Up,   ui::Vk::Down,   ui::Vk::Space,
};

std::string At(gfx::Point p) {
    std::ostringstream out;
    out << '(' << p.x << ',' << p.y << ')';
    return out.str();
}

// Properties and methods are reached by name, the way a host's script reaches them, and not
// through the class's own members.
ole::Dispatch& Script(CPathvaneCtrl& control) {
    return *control.Query<ole::Dispatch>();
}

// A value that is not text also gives an empty string, which RoundTrip reports as a fault.
std::string Schema(CPathvaneCtrl& control) {
    ole::Variant v;
    Script(control).Get("schema", v);
    return v.Type() == ole::VarType::Text ? v.Text() : std::string();
}

std::string FlowXml(CPathvaneCtrl& control) {
    ole::Variant v;
    Script(control).Get("flowxml", v);
    return v.Type() == ole::VarType::Text ? v.Text() : std::string();
}

// The diagram text without its zoom line: the zoom is how the canvas shows
// the diagram, which the edit history neither records nor takes back.
std::string WithoutZoom(const std::string& text) {
    // The zoom is taken to be the second line. For the three lines a, zoom and b, first is 1 and
    // second is 6, so the result is the line a followed by b. A text with fewer than two line ends
    // comes back whole.
    const std::size_t first = text.find('\n');
    const std::size_t second = first == std::string::npos ? first : text.find('\n', first + 1);
    if (second == std::string::npos)
        return text;
    return text.substr(0, first + 1) + text.substr(second + 1);
}

// What a waiting nested loop shows, for the fault text.
std::string Showing() {
    if (ui::MenuWindow::Open())
        return "a menu";
    // A message box can itself be the current modal dialog, so it is asked for first; otherwise
    // its text would be lost behind the plain "a dialog".
    if (ui::MessageBoxWindow* box = ui::MessageBoxWindow::Open())
        return "the message \"" + box->Text() + "\"";
    if (ui::Dialog::CurrentModal())
        return "a dialog";
    return "a loop with nothing shown";
}

} // namespace

GestureSoak::GestureSoak(uint64_t seed) : random(seed) {
    // Set before anything can open a nested loop, since such a loop gets its input from here. The
    // lambda holds this, so the soak must stay at its address while the backend can call it.
    backend.SetInputSource([this] { return Answer(); });
    // The clipboard is the process's; each soak starts with an empty one.
    ui::Clipboard::Open(nullptr);
    ui::Clipboard::Empty();
    ui::Clipboard::Close();
    host.Create(nullptr, kControlRect, ui::Style::Visible);

    // The diagram is the first thing drawn from the generator. It is put in as one line, the form
    // the schema property holds; Written turns that back with FromOneLine.
    diagram = ToOneLine(RandomDiagram(random));
    control = std::make_unique<CPathvaneCtrl>();
    // The properties are put before the window is created, and RoundTrip keeps the same order for
    // its second control.
    Script(*control).Put("schema", ole::Variant(diagram));
    if (random.Chance(5))
        Script(*control).Put("readonly", ole::Variant(int16_t{1}));
    control->CreateControlWindow(host, kControlRect);
    ui::DispatchPending();
    // Taken as the control writes it, not as it was put in, because HistoryRoundTrip compares it
    // with another text written by the control.
    historyBase = Written();
}

// Looked up through the control on each call and not stored, so the reference is good only as long
// as the control is.
ModelMgr& GestureSoak::Model() {
    return control->GetContainer().GetView().GetModelMgr();
}

LayoutMgr& GestureSoak::View() {
    return control->GetContainer().GetView();
}

std::string GestureSoak::Step() {
    // Answer counts and Note appends over one whole step, so both start afresh before the first
    // input is sent.
    answers = 0;
    answered.clear();
    // Each bound below closes a band, and the width of a band is its weight: 20 to 39 is a drag,
    // twenty values in a hundred, while only 98 and 99 are left for updateSchema.
    const int32_t kind = random.Below(100);
    std::string what;
    if (kind < 20)
        what = Click();
    else if (kind < 40)
        what = Drag();
    else if (kind < 46)
        what = DoubleClick();
    else if (kind < 58)
        what = RightClick();
    else if (kind < 63)
        what = Hover();
    else if (kind < 69)
        what = Scroll();
    else if (kind < 85)
        what = HostCommand();
    else if (kind < 89)
        what = ForeignClipboard();
    else if (kind < 93)
        what = Keys();
    else if (kind < 98)
        what = UndoRedo();
    else {
        Script(*control).Call("updateSchema");
        what = "updateSchema";
    }
    // Handles what the action left queued, so that Check sees a settled control. Loops opened here
    // still add to answered, which is why it is read only afterwards.
    ui::DispatchPending();
    if (!backend.Errors().empty()) {
        NoteFault("a loop ended without its answer: " + backend.Errors().front());
        // Cleared once noted, or the next step would report the same loop again.
        backend.ClearErrors();
    }
    return what + answered;
}

std::string GestureSoak::Check() {
    // A fault noted during Step skips all the checks, since only the first fault is handed out.
    if (fault.empty())
        NoteFault(BrokenInvariant(Model()));
    if (fault.empty())
        NoteFault(HitTestsDisagree(kHitGridStep));
    if (fault.empty())
        NoteFault(RoundTrip());
    // The counter moves only when the checks before it found nothing, because && stops ahead of
    // the increment. With an interval of 10, the tenth such call would run the history check,
    // which sets the counter back to 0.
    if (fault.empty() && ++stepsSinceHistoryCheck >= kStepsBetweenHistoryChecks)
        NoteFault(HistoryRoundTrip());
    // Leaves fault empty, so each fault is handed out once and the next step can note its own.
    return std::exchange(fault, std::string());
}

// A read-only canvas keeps no history, while the create commands still
// change its diagram: only the way back to the diagram of now is checked.
// The zoom, which is no edit, may have changed meanwhile.
std::string GestureSoak::HistoryRoundTrip() {
    stepsSinceHistoryCheck = 0;
    ole::Dispatch& dispatch = Script(*control);
    EditHistory& history = View().GetHistory();
    const std::string last = Written();
    // Read once before the loop, because undoing lowers the count: a loop that asked again each
    // time would stop at 5 of 10 steps.
    const std::size_t steps = history.UndoCount();
    for (std::size_t n = 0; n < steps; ++n)
        dispatch.Call("undo");
    ui::DispatchPending();
    const std::string first = Written();
    std::string found;
    if (View().GetReadOnly() == 0 && WithoutZoom(first) != WithoutZoom(historyBase))
        found = "taking " + std::to_string(steps) + " steps back did not give the diagram " +
                "they started from:\n  " + historyBase + "\n  " + first;
    else if (std::string broken = BrokenInvariant(Model()); !broken.empty())
        found = "after every step was taken back: " + broken;
    // After a fault no step is made again and the comparison below is skipped, since the end could
    // no longer be expected to match.
    for (std::size_t n = 0; found.empty() && n < steps; ++n)
        dispatch.Call("redo");
    ui::DispatchPending();
    if (found.empty() && WithoutZoom(Written()) != WithoutZoom(last))
        found = "making " + std::to_string(steps) + " steps again did not give the diagram " +
                "of before:\n  " + last + "\n  " + Written();
    // Done after a fault too. The history is emptied and the base is taken from the diagram as it
    // stands now, so the two belong together: the steps recorded from here on lead back to this
    // text.
    history.Clear();
    historyBase = Written();
    return found;
}

std::string GestureSoak::HitTestsDisagree(int32_t step) {
    return HitIndexDisagreement(Model(), View().GetClientRect().Inflate(kBeyondView), step);
}

std::string GestureSoak::Written() {
    // The schema property holds the diagram as it was last written, so without this call the edits
    // made since then would be missing.
    Script(*control).Call("updateSchema");
    return FromOneLine(Schema(*control));
}

std::string GestureSoak::Summary() {
    size_t connectors = 0;
    for (const auto& shape : Model().GetModelData().Shapes())
        connectors += dynamic_cast<const Transition*>(shape.get()) != nullptr;
    std::ostringstream out;
    out << Model().GetModelData().Size() - connectors << " nodes, " << connectors
        << " connectors, selected:";
    for (Collectable* member : Model().GetSelection().Snapshot())
        if (const auto* shape = dynamic_cast<const Shape*>(member))
            out << ' ' << shape->GetId();
    out << ", scrolled to " << View().GetScrollPosition();
    return out.str();
}

void GestureSoak::NoteFault(std::string found) {
    // The first fault wins, as later ones may merely follow from it. An empty text changes
    // nothing, so the result of a check can be passed in whether or not it found something.
    if (fault.empty())
        fault = std::move(found);
}

std::string GestureSoak::RoundTrip() {
    Script(*control).Call("updateSchema");
    const std::string schema = Schema(*control);
    if (schema.empty())
        return "updateSchema left schema empty";
    // A second control in the same host, gone when this method returns. It is measured against
    // what the live control wrote, not against the text the soak began with, so the question is
    // whether reading and writing agree.
    CPathvaneCtrl fresh;
    Script(fresh).Put("schema", ole::Variant(schema));
    // Read and written without being painted: the fresh control goes
    // before its paints would be dispatched.
    readingBack = true;
    // While readingBack is set, Answer takes any nested loop for a fault and presses Return to end
    // it: reading and writing a schema must not ask the user anything.
    fresh.CreateControlWindow(host, kControlRect);
    Script(fresh).Call("updateSchema");
    readingBack = false;
    const std::string again = Schema(fresh);
    if (again != schema)
        return "the schema read back is written differently:\n  " + schema + "\n  " + again;
    // The schemas are equal by now; the export is compared as well, since it is a second text made
    // from the same diagram.
    if (FlowXml(fresh) != FlowXml(*control))
        return "the schema read back exports a different process definition:\n  " +
               FlowXml(*control) + "\n  " + FlowXml(fresh);
    return {};
}

// --- Input -------------------------------------------------------------------------------

gfx::Point GestureSoak::Screen(gfx::Point client) const {
    // Aim works in the view's client coordinates and the backend in screen coordinates, so aimed
    // points pass through here as they are sent, while the step texts show the client point.
    return control->GetContainer().GetView().ClientToScreen(client);
}

// Picks a client point, preferring places that can react: a node, a connection point, a connector,
// then anywhere. A band with nothing to aim at falls through to the next. Without nodes, a draw of
// 10 goes on to the connectors, and without those to the random point at the end.
gfx::Point GestureSoak::Aim() {
    const ModelMgr& model = Model();
    const LayoutMgr& view = View();
    std::vector<const Shape*> nodes;
    std::vector<const Transition*> connectors;
    for (const auto& shape : model.GetModelData().Shapes()) {
        if (const auto* t = dynamic_cast<const Transition*>(shape.get()))
            connectors.push_back(t);
        else
            nodes.push_back(shape.get());
    }
    // Up to two pixels off, so that near misses of small targets are tried too. Braces fix the
    // order of the draws, x before y; as plain function arguments the order would be open, and one
    // seed could give different runs.
    const gfx::Point jitter{random.Between(-2, 2), random.Between(-2, 2)};
    const int32_t where = random.Below(100);
    if (where < 25 && !nodes.empty()) {
        const gfx::Rect r = view.ModelToClient(random.Pick(nodes)->GetBoundingRect());
        // Right and bottom are not lowered by one as in Scroll, so a press can also fall exactly
        // on the far edges.
        return {random.Between(r.left, r.right), random.Between(r.top, r.bottom)};
    }
    if (where < 45 && !nodes.empty()) {
        const auto* node = dynamic_cast<const Connectable*>(random.Pick(nodes));
        if (node && !node->GetConnectionPoints().empty()) {
            auto it = node->GetConnectionPoints().begin();
            std::advance(it, random.Below(int32_t(node->GetConnectionPoints().size())));
            return view.ModelToClient(it->second) + jitter;
        }
    }
    if (where < 75 && !connectors.empty()) {
        const Transition* connector = random.Pick(connectors);
        const std::vector<RouteRecord> links = connector->GetRoute().Records();
        if (!links.empty()) {
            const RouteRecord& link = random.Pick(links);
            // HandleRect already answers in client coordinates, unlike the ends of the link, which
            // ModelToClient has to convert.
            if (random.Chance(60))
                return connector->HandleRect(link).Center() + jitter;
            const gfx::Point a = view.ModelToClient(link.start);
            const gfx::Point b = view.ModelToClient(link.end);
            // Eighths of the way along the link: from 0,0 to 80,40 a t of 2 gives 20,10. The
            // product comes before the division, as 7 / 8 * t would be 0 throughout.
            const int32_t t = random.Between(0, 8);
            return gfx::Point{a.x + (b.x - a.x) * t / 8, a.y + (b.y - a.y) * t / 8} + jitter;
        }
    }
    const gfx::Rect client = view.GetClientRect();
    // Reaches 20 pixels past each edge, so points outside the view come up as well.
    return {random.Between(client.left - 20, client.right + 20),
            random.Between(client.top - 20, client.bottom + 20)};
}

// Leaves the button down, and Shift too if asked for; the caller has to let them go. Shift goes
// down first so that the press already counts as a shifted one.
void GestureSoak::Press(gfx::Point screen, bool shift) {
    backend.MoveTo(screen);
    if (shift)
        backend.KeyDown(ui::Vk::Shift);
    backend.LeftDown();
}

std::string GestureSoak::Click() {
    const gfx::Point p = Aim();
    const bool shift = random.Chance(15);
    Press(Screen(p), shift);
    backend.LeftUp();
    if (shift)
        backend.KeyUp(ui::Vk::Shift);
    return std::string(shift ? "shift-click " : "click ") + At(p);
}

// A handle of a selected connector, and a corner of its route or a point
// near the handle: dragged there, segments line up, shrink to nothing,
// merge, and cross other segments of the route, which cuts a loop.
bool GestureSoak::AlongARoute(gfx::Point& from, gfx::Point& to) {
    std::vector<const Transition*> connectors;
    for (const auto& shape : Model().GetModelData().Shapes())
        if (const auto* t = dynamic_cast<const Transition*>(shape.get()); t && t->IsSelected())
            connectors.push_back(t);
    // On false, from and to are left as they were and Drag aims by itself.
    if (connectors.empty())
        return false;
    const Transition* connector = random.Pick(connectors);
    const std::vector<RouteRecord> links = connector->GetRoute().Records();
    if (links.empty())
        return false;
    from = connector->HandleRect(random.Pick(links)).Center();
    const RouteRecord& other = random.Pick(links);
    if (random.Chance(50))
        to = View().ModelToClient(random.Chance(50) ? other.start : other.end);
    else
        to = from + gfx::Point{random.Between(-80, 80), random.Between(-80, 80)};
    return true;
}

std::string GestureSoak::Drag() {
    gfx::Point from;
    gfx::Point to;
    // Aims freely when the draw goes against a route, and also when no selected connector has a
    // link to offer.
    if (!random.Chance(50) || !AlongARoute(from, to)) {
        from = Aim();
        to = random.Chance(50)
                 ? Aim()
                 : from + gfx::Point{random.Between(-90, 90), random.Between(-90, 90)};
    }
    const bool shift = random.Chance(5);
    Press(Screen(from), shift);
    const int32_t moves = random.Between(1, 5);
    for (int32_t i = 1; i <= moves; ++i) {
        // The last move lands exactly on the target. A distance of 90 in 4 moves gives 22, 45, 67
        // and 90; dividing before multiplying would stop at 88.
        const gfx::Point p{from.x + (to.x - from.x) * i / moves,
                           from.y + (to.y - from.y) * i / moves};
        backend.MoveTo(Screen(p));
    }
    std::string end = " release";
    const int32_t how = random.Below(100);
    if (how < 10) {
        // Escape does not lift the button, and neither does the right-click below, so both are
        // followed by LeftUp; otherwise the button would still be down in the next step.
        backend.Key(ui::Vk::Escape);
        backend.LeftUp();
        end = " escape";
    } else if (how < 15) {
        backend.RightDown();
        backend.RightUp();
        backend.LeftUp();
        end = " right-click";
    } else if (how < 22) {
        // Held on: the waiting loop gets its moves and release from Answer.
        end = " held";
    } else {
        backend.LeftUp();
    }
    // Let go whatever the ending was, so that Shift does not carry over into later steps.
    if (shift)
        backend.KeyUp(ui::Vk::Shift);
    return "drag " + At(from) + " to " + At(to) + end;
}

std::string GestureSoak::DoubleClick() {
    // Aimed once and clicked twice: two separate aims would give two single clicks in different
    // places.
    const gfx::Point p = Aim();
    backend.Click(Screen(p));
    backend.Click(Screen(p));
    return "double-click " + At(p);
}

std::string GestureSoak::RightClick() {
    const gfx::Point p = Aim();
    backend.MoveTo(Screen(p));
    backend.RightDown();
    backend.RightUp();
    return "right-click " + At(p);
}

std::string GestureSoak::Hover() {
    std::string what = "hover";
    for (int32_t n = random.Between(1, 3); n > 0; --n) {
        const gfx::Point p = Aim();
        backend.MoveTo(Screen(p));
        what += " " + At(p);
    }
    return what;
}

std::string GestureSoak::Scroll() {
    if (random.Chance(30))
        return Wheel();
    const LayoutMgr& view = View();
    const ui::Bar bar = random.Chance(50) ? ui::Bar::Vert : ui::Bar::Horz;
    // The bar's rect is relative to the window's corner, so this offset makes it a screen rect.
    // The points drawn from it go to the backend directly, without Screen, which converts from the
    // client area.
    const gfx::Rect rect = view.GetScrollBarRect(bar).Offset(view.GetWindowRect().TopLeft());
    // An empty rect cannot be drawn from: one from 0 to 0 would ask for a number between 0 and -1.
    if (rect.IsEmpty())
        return "scroll: no bar";
    const gfx::Point p{random.Between(rect.left, rect.right - 1),
                       random.Between(rect.top, rect.bottom - 1)};
    if (random.Chance(70)) {
        for (int32_t n = random.Between(1, 3); n > 0; --n)
            backend.Click(p);
        return "scroll-bar click " + At(p);
    }
    const int32_t delta = random.Between(-300, 300);
    backend.MoveTo(p);
    backend.LeftDown();
    backend.MoveTo(bar == ui::Bar::Vert ? p + gfx::Point{0, delta} : p + gfx::Point{delta, 0});
    backend.LeftUp();
    return "scroll-bar drag " + At(p) + " by " + std::to_string(delta);
}

std::string GestureSoak::HostCommand() {
    struct Command {
        uint32_t id;
        const char* name;
    };
    // Copy and paste are listed twice to come up more often than the other commands.
    static const std::vector<Command> kCommands = {
        {LayoutMgr::ID_EDIT_COPY, "copy"},
        {LayoutMgr::ID_EDIT_COPY, "copy"},
        {LayoutMgr::ID_EDIT_CUT, "cut"},
        {LayoutMgr::ID_EDIT_PASTE, "paste"},
        {LayoutMgr::ID_EDIT_PASTE, "paste"},
        {LayoutMgr::ID_DELETE_SELECTED, "delete selected"},
        {LayoutMgr::ID_CLEAR_SELECTION, "clear selection"},
        {LayoutMgr::ID_CREATE_TASK, "create task"},
        {LayoutMgr::ID_CREATE_START, "create start"},
        {LayoutMgr::ID_CREATE_END, "create end"},
        {LayoutMgr::ID_REFRESH, "refresh"},
        {LayoutMgr::ID_ABOUT, "about"},
    };
    if (random.Chance(2)) {
        control->OnProperties(&host);
        return "properties verb";
    }
    const Command& c = random.Pick(kCommands);
    // SendMessage returns only when the command has been handled, so a dialog or message it opens
    // has already been answered through Answer by then.
    ui::SendMessage(View().GetHandle(), ui::Msg::Command, ui::MakeCommandParam(c.id));
    return c.name;
}

// Another program changes the clipboard, or holds it open, before a paste
// or a copy.
std::string GestureSoak::ForeignClipboard() {
    // Registering a name again gives the same number, so the blocks put on the clipboard below
    // carry the format of the diagram's own channel.
    const uint32_t format = ui::Clipboard::RegisterFormat(ClipboardChannel::kFormatName);
    const int32_t how = random.Below(100);
    std::string what;
    if (how < 20) {
        // Opened for the host, so the view finds the clipboard held while it runs the command. It
        // has to be closed before returning, or the following steps would find it held too.
        ui::Clipboard::Open(&host);
        const uint32_t id = random.Chance(50) ? LayoutMgr::ID_EDIT_COPY : LayoutMgr::ID_EDIT_PASTE;
        ui::SendMessage(View().GetHandle(), ui::Msg::Command, ui::MakeCommandParam(id));
        ui::Clipboard::Close();
        return "clipboard held open by another program during a command";
    }
    ui::Clipboard::Open(nullptr);
    // Without diagram data on the clipboard the block is empty. The cut-off and damaged cases are
    // then passed over, and doubling leaves it empty.
    std::vector<uint8_t> block = ui::Clipboard::GetData(format).value_or(std::vector<uint8_t>{});
    if (how < 30) {
        const std::string text = "plain text from another program";
        ui::Clipboard::Empty();
        ui::Clipboard::SetData(ui::Clipboard::RegisterFormat("TEXT"), {text.begin(), text.end()});
        what = "text on the clipboard";
    } else {
        if (!block.empty() && random.Chance(50)) {
            // The new size is below the old one, so at least one byte goes: a block of 100 bytes
            // keeps 0 to 99.
            block.resize(random.Below(int32_t(block.size())));
            what = "a cut-off block";
        } else if (!block.empty() && random.Chance(50)) {
            for (int32_t n = random.Between(1, 4); n > 0; --n)
                block[random.Below(int32_t(block.size()))] = uint8_t(random.Below(256));
            what = "a damaged block";
        } else {
            // Copied first, because a vector's insert must not be given iterators into that same
            // vector.
            const std::vector<uint8_t> copy = block;
            block.insert(block.end(), copy.begin(), copy.end());
            if (!block.empty() && block.back() == 0 && random.Chance(50))
                block.pop_back();
            what = "a doubled block";
        }
        ui::Clipboard::Empty();
        ui::Clipboard::SetData(format, block);
    }
    // Closed before the command is sent, so that the paste can open the clipboard itself and gets
    // as far as reading the block.
    ui::Clipboard::Close();
    ui::SendMessage(View().GetHandle(), ui::Msg::Command,
                    ui::MakeCommandParam(LayoutMgr::ID_EDIT_PASTE));
    return what + " pasted";
}

// A notch or two of the wheel over the canvas, with Shift (across) or
// Control (zoom) held now and then.
std::string GestureSoak::Wheel() {
    const gfx::Rect client = View().ClientToScreen(View().GetClientRect());
    const gfx::Point p{random.Between(client.left, client.right - 1),
                       random.Between(client.top, client.bottom - 1)};
    // 0 means no key is held and stands twice, which makes plain turns as frequent as the two held
    // keys together.
    static const std::vector<uint32_t> kHeld = {0, 0, ui::Vk::Shift, ui::Vk::Control};
    const uint32_t held = random.Pick(kHeld);
    // Whole notches plus a rest, so turns that are no multiple of a notch occur. With a notch of
    // 120, one notch back and a rest of 25 give -95.
    const int32_t delta = random.Between(-2, 2) * ui::kWheelDelta + random.Between(-30, 30);
    backend.MoveTo(p);
    if (held)
        backend.KeyDown(held);
    backend.Wheel(delta);
    if (held)
        backend.KeyUp(held);
    return "wheel " + std::to_string(delta) + " at " + At(p) + " holding " + std::to_string(held);
}

// A key, sometimes with Shift or Control: the canvas's keys (arrows, Delete,
// Escape, copy, paste, select all, zoom) among others.
std::string GestureSoak::Keys() {
    // Letters and digits have no name among these codes: the key code is the character code of the
    // capital letter or digit.
    static const std::vector<uint32_t> kKeys = {ui::Vk::Escape,
                                                ui::Vk::Return,
                                                ui::Vk::Delete,
                                                ui::Vk::Tab,
                                                'C',
                                                'V',
                                                'A',
                                                ui::Vk::Left,
                                                ui::Vk::Right,
                                                ui::Vk::Up,
                                                ui::Vk::Down,
                                                '0',
                                                ui::Vk::OemPlus,
                                                ui::Vk::OemMinus};
    static const std::vector<uint32_t> kHeld = {0, 0, ui::Vk::Shift, ui::Vk::Control};
    const uint32_t key = random.Pick(kKeys);
    const uint32_t held = random.Pick(kHeld);
    if (held)
        backend.KeyDown(held);
    backend.Key(key);
    if (held)
        backend.KeyUp(held);
    return "key " + std::to_string(key) + " holding " + std::to_string(held);
}

// Undo and redo, one or a few, through the keys on the canvas (which has
// the keyboard once it was pressed) or through dispatch.
std::string GestureSoak::UndoRedo() {
    const int32_t how = random.Below(100);
    if (how < 40) {
        const bool undo = random.Chance(60);
        // May be more than the history holds, so calls with nothing left to undo or redo are tried
        // as well.
        const int32_t times = random.Between(1, 4);
        for (int32_t n = 0; n < times; ++n)
            Script(*control).Call(undo ? "undo" : "redo");
        return std::string(undo ? "undo" : "redo") + " x" + std::to_string(times);
    }
    // Draws of 40 to 64 send Ctrl+Z, 65 to 84 Ctrl+Y and 85 to 99 Ctrl+Shift+Z.
    const bool shift = how >= 85;
    const uint32_t key = how < 65 || shift ? 'Z' : 'Y';
    backend.KeyDown(ui::Vk::Control);
    if (shift)
        backend.KeyDown(ui::Vk::Shift);
    backend.Key(key);
    if (shift)
        backend.KeyUp(ui::Vk::Shift);
    backend.KeyUp(ui::Vk::Control);
    return std::string(shift ? "Ctrl+Shift+" : "Ctrl+") + static_cast<char>(key);
}

// --- Answers -----------------------------------------------------------------------------

bool GestureSoak::Answer() {
    // The count covers the whole step and not one loop, so dialogs that keep following one another
    // are stopped too. It is raised before the test: exactly kAnswersPerStep answers are given and
    // the next call is refused.
    if (++answers > kAnswersPerStep) {
        NoteFault("a step did not end within " + std::to_string(kAnswersPerStep) +
                  " answers; showing " + Showing());
        return false;
    }
    if (readingBack) {
        // A fixed key instead of a random answer, so that no draw is used up here.
        NoteFault("reading the schema back showed " + Showing());
        backend.Key(ui::Vk::Return);
        return true;
    }
    // The model must also be whole in the middle of an operation, while a dialog or a drag waits.
    // The fault is only noted; the loop still gets its answer so that it can end.
    if (std::string broken = BrokenInvariant(Model()); !broken.empty())
        NoteFault("while " + Showing() + " waited: " + broken);

    // The innermost window comes first. A list can be open above a dialog that is still the
    // current modal, and asking for the dialog first would pass the list by. A message box is
    // answered only when it is the current modal itself. With none of these showing, the loop is
    // taken for a held drag.
    if (ui::ComboBoxList::Open())
        AnswerList();
    else if (ui::MenuWindow::Open())
        AnswerMenu();
    else if (ui::MessageBoxWindow* box = ui::MessageBoxWindow::Open();
             box && box == ui::Dialog::CurrentModal())
        AnswerMessageBox();
    else if (ui::Dialog::CurrentModal())
        AnswerDialog();
    else
        AnswerTracker();
    return true;
}

void GestureSoak::AnswerMenu() {
    // Not null here, as Answer has just tested it; the same holds for the windows the other
    // answers fetch.
    ui::MenuWindow& menu = *ui::MenuWindow::Open();
    const int32_t how = random.Below(100);
    if (how < 65 && menu.ItemCount() > 0) {
        const int32_t item = random.Below(int32_t(menu.ItemCount()));
        backend.Click(menu.ItemScreenRect(item).Center());
        Note("menu item \"" + menu.ItemText(item) + "\"");
    } else if (how < 80) {
        backend.Key(ui::Vk::Escape);
        Note("menu Escape");
    } else if (how < 90) {
        const gfx::Point p = Aim();
        backend.Click(Screen(p));
        Note("click off the menu at " + At(p));
    } else {
        // T and R are the marked letters of "Create &Task" and "&Refresh" on the canvas menu.
        const uint32_t key = random.Pick(
            std::vector<uint32_t>{'T', 'R', 'P', 'D', 'Q', ui::Vk::Down, ui::Vk::Return});
        backend.Key(key);
        Note("menu key " + std::to_string(key));
    }
}

void GestureSoak::AnswerMessageBox() {
    ui::MessageBoxWindow& box = *ui::MessageBoxWindow::Open();
    const std::vector<ui::MessageBoxWindow::ButtonInfo> buttons = box.Buttons();
    const int32_t how = random.Below(100);
    if (how < 70 && !buttons.empty()) {
        const ui::MessageBoxWindow::ButtonInfo& button = random.Pick(buttons);
        backend.Click(button.screenRect.Center());
        // At most 40 bytes of the message are noted; substr gives a shorter text whole.
        Note("\"" + box.Text().substr(0, 40) + "\": " + button.label);
    } else {
        // Draws of 70 to 84 press Return and 85 to 99 Escape. Without buttons to click, the lower
        // draws arrive here as well and press Return.
        backend.Key(how < 85 ? ui::Vk::Return : ui::Vk::Escape);
        Note("\"" + box.Text().substr(0, 40) + "\": " + (how < 85 ? "Return" : "Escape"));
    }
}

void GestureSoak::AnswerList() {
    ui::ComboBoxList& list = *ui::ComboBoxList::Open();
    const int32_t how = random.Below(100);
    if (how < 60 && list.Count() > 0) {
        const int32_t index = random.Below(list.Count());
        const gfx::Rect item = list.ItemScreenRect(index);
        // An item without a rect has no centre to click, so the middle of the list is clicked; the
        // note still names the item that was drawn.
        backend.Click(item.IsEmpty() ? list.GetWindowRect().Center() : item.Center());
        Note("list item " + list.ItemText(index));
    } else if (how < 75) {
        backend.Key(ui::Vk::Escape);
        Note("list Escape");
    } else if (how < 90) {
        backend.Key(random.Chance(50) ? ui::Vk::Down : ui::Vk::Up);
        backend.Key(ui::Vk::Return);
        Note("list arrow and Return");
    } else {
        // Nothing keeps the point away from the list, so it may land on it in spite of the note.
        const gfx::Point p{random.Between(0, 1023), random.Between(0, 767)};
        backend.Click(p);
        Note("click off the list at " + At(p));
    }
}

void GestureSoak::AnswerDialog() {
    ui::Dialog& dialog = *ui::Dialog::CurrentModal();
    const std::vector<ui::Window*>& children = dialog.Children();
    const int32_t how = random.Below(100);
    if (how < 35 && !children.empty()) {
        // Labels are children too, so some of these clicks hit neither a button nor a field.
        const ui::Window& child = *random.Pick(children);
        backend.Click(child.GetWindowRect().Center());
        Note("dialog click on \"" + child.GetWindowText().substr(0, 20) + "\"");
    } else if (how < 62) {
        // Draws of 35 to 54 type into what is there, while 55 to 61 select everything first so
        // that the new text takes its place. In a dialog without children the lower draws type as
        // well.
        const bool replace = how >= 55;
        if (replace) {
            backend.KeyDown(ui::Vk::Control);
            backend.Key('A');
            backend.KeyUp(ui::Vk::Control);
        }
        const std::string& text = random.Pick(kTyped);
        backend.Text(text);
        // The size is noted and not the text, which may be a single tab or 300 letters. It counts
        // bytes, so accented letters count more than once.
        Note(std::string(replace ? "dialog select-all, typed " : "dialog typed ") +
             std::to_string(text.size()) + " bytes");
    } else if (how < 92) {
        const uint32_t key = random.Pick(kDialogKeys);
        backend.Key(key);
        Note("dialog key " + std::to_string(key));
    } else {
        const gfx::Point p{random.Between(0, 1023), random.Between(0, 767)};
        backend.Click(p);
        Note("click off the dialog at " + At(p));
    }
}

void GestureSoak::AnswerTracker() {
    const int32_t how = random.Below(100);
    // A move leaves the drag waiting and so brings another call, while the other 45 draws in 100
    // offer it an end. Ten moves in a row come up about once in 400 times, and the limit in Answer
    // bounds the rest.
    if (how < 55) {
        const gfx::Point p = Aim();
        backend.MoveTo(Screen(p));
        Note("held, to " + At(p));
    } else if (how < 85) {
        backend.LeftUp();
        Note("release");
    } else if (how < 95) {
        backend.Key(ui::Vk::Escape);
        Note("Escape");
    } else {
        backend.RightDown();
        backend.RightUp();
        Note("right-click");
    }
}

void GestureSoak::Note(const std::string& answer) {
    // Step puts this after the text of the action, so a held drag reads like "drag (1,2) to (3,4)
    // held; held, to (5,6); release".
    answered += "; " + answer;
}

} // namespace pv::test
