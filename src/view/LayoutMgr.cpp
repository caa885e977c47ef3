#include "view/LayoutMgr.h"

#include "model/DrawingResources.h"
#include "model/ModelMgr.h"
#include "model/Shape.h"
#include "model/StartableState.h"
#include "model/Transition.h"
#include "persist/ClipboardExchange.h"
#include "platform/gfx/MulDiv.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/DialogResult.h"
#include "platform/ui/InputCodes.h"
#include "platform/ui/Menu.h"
#include "platform/ui/WindowDC.h"
#include "resources/AboutBox.h"
#include "resources/ResourceIds.h"
#include "view/CTransitionProp.h"
#include "view/StatePropDlg.h"

namespace pv {

namespace {

constexpr gfx::Color kNoticeColor = 0x808080;

// The commands whose steps are better called after them than after what
// they change.
std::string_view StepNameOf(uint32_t command) {
    switch (command) {
    case LayoutMgr::ID_EDIT_CUT:
        return "Cut";
    case LayoutMgr::ID_EDIT_PASTE:
        return "Paste";
    default:
        return {};
    }
}

} // namespace

LayoutMgr::LayoutMgr() : modelMgr(std::make_unique<ModelMgr>(*this)) {
    modelMgr->SetEditRecorder(&history);
}

// The shapes still ask their view for things while they are deleted, so
// the model goes while the whole view is alive; its going is no edit.
LayoutMgr::~LayoutMgr() {
    modelMgr->SetEditRecorder(nullptr);
    modelMgr.reset();
    Destroy();
}

void LayoutMgr::SetReadOnly(int16_t readOnly_) {
    readOnly = readOnly_;
    if (readOnly != 0)
        history.Clear();
}

intptr_t LayoutMgr::WindowProc(const ui::Message& msg) {
    const GestureScope gesture(&history);
    if (msg.message == ui::Msg::Command)
        history.NameStep(StepNameOf(ui::LowOf(msg.wParam)));
    return ScrollView::WindowProc(msg);
}

ui::Window* LayoutMgr::GetWindow() const {
    return IsCreated() ? const_cast<LayoutMgr*>(this) : nullptr;
}

CollectableList& LayoutMgr::GetSelection() {
    return modelMgr->GetSelection();
}

Shape* LayoutMgr::FindShapeAt(gfx::Point clientPoint, int16_t layer) {
    return modelMgr->HitTestLayer(clientPoint, layer);
}

void LayoutMgr::BringToFront(Shape& shape) {
    modelMgr->Raise(shape);
}

void LayoutMgr::InvalidateArea(const gfx::Rect& clientRect_) {
    if (IsCreated())
        Invalidate(clientRect_, ui::Erase::Yes);
}

bool LayoutMgr::RunTaskProperties(std::string& name, std::string& taskType) {
    StatePropDlg dialog;
    dialog.taskName = name;
    dialog.taskTypeKey = taskType;
    if (dialog.DoModal(GetWindow()) != ui::IDOK)
        return false;
    name = dialog.taskName;
    taskType = dialog.taskTypeKey;
    return true;
}

bool LayoutMgr::RunConnectorProperties(const std::string& sourceTaskType,
                                       const std::string& targetTaskType,
                                       const ConnectorType*& connectorType) {
    CTransitionProp dialog;
    dialog.sourceTaskType = sourceTaskType;
    dialog.targetTaskType = targetTaskType;
    dialog.connectorType = connectorType;
    if (dialog.DoModal(GetWindow()) != ui::IDOK)
        return false;
    connectorType = dialog.connectorType;
    return true;
}

int LayoutMgr::OnCreate() {
    if (ScrollView::OnCreate() == -1)
        return -1;
    OnInitialUpdate();
    modelMgr->AttachAll();
    const gfx::Size total_ = ScrollTotal();
    const int32_t page_ = Zoom() * kUnitScale;
    SetScrollSizes(MapMode::Text, total_, {page_, page_});
    SetScrollRange(ui::Bar::Horz, 0, total_.cx, ui::Redraw::No);
    SetScrollRange(ui::Bar::Vert, 0, total_.cy, ui::Redraw::No);
    scrollSized = true;
    // The canvas's geometry is in pixels of a 96-dpi screen (zoom 6), so
    // its fonts are too: a larger font setting of the desktop, which the
    // menus and dialogs follow, would make names and labels outgrow their
    // nodes and run into each other.
    labelFont = gfx::Font::FromPoints("Arial", 70, kCanvasPixelsPerInch);
    nameColor = 0x800000;
    nameFont = gfx::Font("Arial", -gfx::MulDiv(7, kCanvasPixelsPerInch, 72), gfx::Font::kBold);
    return 0;
}

void LayoutMgr::OnPostDestroy() {}

void LayoutMgr::OnPaint() {
    {
        ui::PaintDC dc(*this);
        OnDraw(dc);
    }
    hoverMark.Redraw();
}

// Nodes, connectors, hit tests and every other conversion place the
// diagram through the scroll origin in whole model units, so the painting
// does too: the content moves in steps of the zoom, and a node and its
// connectors stay together at any scroll position.
void LayoutMgr::OnDraw(gfx::DeviceContext& dc) {
    SetOrigin(dc);

    // The origin has moved already, so the notice sits at the top right of
    // the first screenful and scrolls away with the diagram.
    gfx::Rect client = GetClientRect();
    const gfx::Color oldColor = dc.SetTextColor(kNoticeColor);
    const gfx::Font oldFont = dc.SelectFont(nameFont);
    dc.DrawText(NoticeText, client, gfx::TextFormat::Right | gfx::TextFormat::WordBreak);
    dc.SelectFont(oldFont);
    dc.SetTextColor(oldColor);

    MapForShapes(dc);
    modelMgr->Draw(dc);
}

void LayoutMgr::SetOrigin(gfx::DeviceContext& dc) const {
    dc.SetBkMode(gfx::BkMode::Transparent);
    const gfx::Point origin_ = ModelToPixels(ScrollOrigin());
    dc.SetViewportOrg({-origin_.x, -origin_.y});
}

void LayoutMgr::MapForShapes(gfx::DeviceContext& dc) const {
    dc.SetMapMode(gfx::MapMode::Isotropic);
    dc.SetWindowExt({canvasSize.cx * kUnitScale, canvasSize.cy * kUnitScale});
    dc.SetViewportExt({canvasSize.cx * Zoom(), canvasSize.cy * Zoom()});
}

void LayoutMgr::AttachOnTop(Shape& node, const std::function<void()>& attach) {
    const bool nothingWaited = IsCreated() && IsVisible() && GetUpdateRegion().IsEmpty();
    attach();
    if (!nothingWaited)
        return;
    // The node marks its rectangle with a margin for its selection frame;
    // that rectangle is what the repaint would paint.
    const gfx::Rect nodeArea = ModelToClient(node.GetBoundingRect()).Intersect(GetClientRect());
    const gfx::Region& waiting = GetUpdateRegion();
    const gfx::Rect area = waiting.BoundingBox();
    if (nodeArea.IsEmpty() || !waiting.IsRectangle() || area.Intersect(nodeArea) != nodeArea)
        return;
    Validate();
    // What memory is too short to draw is left to the repaint.
    try {
        DrawOnTop(node, area);
    } catch (const std::bad_alloc&) {
        Invalidate(area, ui::Erase::Yes);
    }
}

// The node is the last of the list, so no node is drawn over it; the
// connectors are, and each is drawn whole by a repaint too, so drawing
// them again within the area gives the pixels a repaint would.
void LayoutMgr::DrawOnTop(Shape& node, const gfx::Rect& area) {
    {
        ui::ClientDC dc(*this, area);
        SetOrigin(dc);
        MapForShapes(dc);
        node.Draw(dc);
    }
    // The index gives them last first; they are drawn in the list's order.
    ui::ClientDC dc(*this, area);
    const std::vector<Shape*>& over =
        modelMgr->GetModelData().HitIndex().ClientCandidates(area, Shape::kConnectorLayer);
    for (auto it = over.rbegin(); it != over.rend(); ++it) {
        const auto* connector = dynamic_cast<const Transition*>(*it);
        const HitArea* region = connector ? connector->GetRegion() : nullptr;
        if (region && region->BoundingBox().Intersects(area))
            connector->Paint(dc);
    }
    hoverMark.Redraw();
}

// A line step moves `zoom` pixels more than the scroll view's own step.
void LayoutMgr::OnHScroll(uint32_t code, int32_t pos) {
    if (code == ui::ScrollCode::LineLeft)
        OnScrollBy({-Zoom(), 0});
    else if (code == ui::ScrollCode::LineRight)
        OnScrollBy({Zoom(), 0});
    ScrollView::OnHScroll(code, pos);
}

void LayoutMgr::OnVScroll(uint32_t code, int32_t pos) {
    if (code == ui::ScrollCode::LineUp)
        OnScrollBy({0, -Zoom()});
    else if (code == ui::ScrollCode::LineDown)
        OnScrollBy({0, Zoom()});
    ScrollView::OnVScroll(code, pos);
}

// A press gives the canvas the keyboard, for its keys.
void LayoutMgr::OnLButtonDown(uint32_t flags, gfx::Point point) {
    SetFocus();
    hoverMark.Hide();
    // The canvas's keys reach it once a person has pressed on it.
    SetFocus();
    if (readOnly == 0)
        modelMgr->OnLButtonDown(flags, point);
    ScrollView::OnLButtonDown(flags, point);
}

void LayoutMgr::OnRButtonDown(uint32_t flags, gfx::Point point) {
    SetFocus();
    ScrollView::OnRButtonDown(flags, point);
}

void LayoutMgr::OnLButtonDblClk(uint32_t flags, gfx::Point point) {
    if (readOnly == 0)
        modelMgr->OnLButtonDblClk(flags, point);
    ScrollView::OnLButtonDblClk(flags, point);
}

void LayoutMgr::OnMouseMove(uint32_t flags, gfx::Point point) {
    Shape* shape = readOnly == 0 ? FindShapeAt(point, Shape::kNodeLayer) : nullptr;
    if (!shape) {
        // overPort keeps its value over empty canvas, but the pointer has
        // left the connection point.
        hoverMark.Hide();
        ScrollView::OnMouseMove(flags, point);
        return;
    }
    const auto* node = dynamic_cast<const StartableState*>(shape);
    ConnectionPointKey key{0xFFFF, 0xFFFF};
    overPort = node && node->HitTestConnection(ModelToDrawing(ClientToModel(point)), key);
    if (overPort)
        hoverMark.Show(*node, key);
    else
        hoverMark.Hide();
}

// Over a scroll bar or the frame the pointer is over no connection point.
void LayoutMgr::OnNcMouseMove(uint32_t hitCode, gfx::Point screenPoint) {
    hoverMark.Hide();
    ScrollView::OnNcMouseMove(hitCode, screenPoint);
}

bool LayoutMgr::OnSetCursor(ui::Window* window, uint32_t hitCode, uint32_t mouseMessage) {
    if (hitCode != ui::HitCode::Client)
        return ScrollView::OnSetCursor(window, hitCode, mouseMessage);
    if (!modelMgr->OnSetCursor(window, hitCode, mouseMessage))
        ui::SetCursor(DrawingResources::Instance().arrowCursor);
    return true;
}

void LayoutMgr::OnContextMenu(ui::Window* window, gfx::Point screenPoint) {
    if (readOnly != 0)
        return;
    const gfx::Point client = ScreenToClient(screenPoint);
    if (modelMgr->OnContextMenu(window, client))
        return;
    menuPoint = client;
    ui::Menu menu;
    if (!menu.LoadMenu(IDR_CANVAS_MENU))
        return;
    ui::Menu* popup = menu.GetSubMenu(0);
    if (!popup)
        return;
    // A diagram has one start node; the export takes the first alone.
    if (modelMgr->HasStartNode())
        popup->RemoveItem(ID_CREATE_START);
    popup->TrackPopupMenu(screenPoint, *this);
}

bool LayoutMgr::OnCommand(uint32_t id_, uint32_t notifyCode, ui::Window* control) {
    switch (id_) {
    case ID_CREATE_TASK:
        modelMgr->CreateTask(menuPoint);
        return true;
    case ID_CREATE_START:
        modelMgr->CreateStart(menuPoint);
        return true;
    case ID_CREATE_END:
        modelMgr->CreateEnd(menuPoint);
        return true;
    case ID_CLEAR_SELECTION:
        modelMgr->ClearSelection();
        return true;
    case ID_REFRESH:
        Invalidate(ui::Erase::Yes);
        return true;
    case ID_ABOUT:
        AboutBox().DoModal(this);
        return true;
    case ID_DELETE_SELECTED:
        DeleteSelected();
        return true;
    case ID_EDIT_COPY:
    case ID_EDIT_CUT:
    case ID_EDIT_PASTE:
        ClipboardCommand(id_);
        return true;
    default:
        return NavigationCommand(id_) || ScrollView::OnCommand(id_, notifyCode, control);
    }
}

void LayoutMgr::DeleteSelected() {
    SetRedraw(false);
    const ui::Cursor previous = ui::SetCursor(ui::Cursor::Wait());
    modelMgr->DeleteSelected(Confirm::Yes);
    ui::SetCursor(previous);
    SetRedraw(true);
    Invalidate(ui::Erase::Yes);
}

void LayoutMgr::ClipboardCommand(uint32_t id_) {
    if (readOnly != 0)
        return;
    const ui::Cursor previous = ui::SetCursor(ui::Cursor::Wait());
    if (id_ == ID_EDIT_COPY)
        Copy(*modelMgr);
    else if (id_ == ID_EDIT_CUT)
        Cut(*modelMgr);
    else
        Paste(*modelMgr);
    ui::SetCursor(previous);
}

} // namespace pv
