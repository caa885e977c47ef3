/*
 * Connects a window and a model manager that call each other: the constructor hands the view to
 * the manager, and the view passes hit tests, stacking, painting and mouse input back to it.
 * Creating the window attaches the model's shapes, so the manager must exist before Open. Without
 * a window the services still answer, but GetWindow gives null and invalidated areas are only
 * recorded.
 */
#include "support/TestView.h"

#include "model/DrawingResources.h"
#include "model/Shape.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/WindowDC.h"

namespace pv::test {

// model is the last member declared, so the zoom, fonts and other fields the manager may ask for
// are already initialised.
TestView::TestView() : model(std::make_unique<ModelMgr>(*this)) {}

TestView::TestView(gfx::Size size) : TestView() {
    Open(size);
}

// The model manager goes first: its shapes still ask the view for things
// while they are deleted.
TestView::~TestView() {
    model.reset();
    Destroy();
}

bool TestView::Open(gfx::Size size) {
    return Create(nullptr, gfx::Rect(0, 0, size.cx, size.cy), ui::Style::Visible);
}

ui::Window* TestView::GetWindow() const {
    return IsCreated() ? const_cast<TestView*>(this) : nullptr;
}

Shape* TestView::FindShapeAt(gfx::Point clientPoint, int16_t layer) {
    return model->HitTestLayer(clientPoint, layer);
}

void TestView::BringToFront(Shape& shape) {
    model->Raise(shape);
}

void TestView::InvalidateArea(const gfx::Rect& clientRect_) {
    if (recordInvalidations)
        invalidated.push_back(clientRect_);
    if (IsCreated())
        Invalidate(clientRect_, ui::Erase::Yes);
}

bool TestView::RunTaskProperties(std::string& name, std::string& taskType) {
    // An empty std::function would throw when called; the test before it turns a missing answer
    // into false and leaves name and taskType untouched.
    return taskDialog && taskDialog(name, taskType);
}

bool TestView::RunConnectorProperties(const std::string& sourceTaskType,
                                      const std::string& targetTaskType,
                                      const ConnectorType*& connectorType) {
    return connectorDialog && connectorDialog(sourceTaskType, targetTaskType, connectorType);
}

int TestView::OnCreate() {
    model->AttachAll();
    return 0;
}

void TestView::OnPaint() {
    ui::PaintDC dc(*this);
    dc.SetBkMode(gfx::BkMode::Transparent);
    // The origin moves against the scroll position: scrolled down by 100, the diagram is drawn 100
    // pixels higher. With Zoom() at 12, 3000 units span 6000 pixels, two pixels a unit; at 6 the
    // scale is one to one.
    dc.SetViewportOrg(gfx::Point{0, 0} - scroll);
    dc.SetMapMode(gfx::MapMode::Isotropic);
    dc.SetWindowExt({3000, 3000});
    dc.SetViewportExt({500 * Zoom(), 500 * Zoom()});
    model->Draw(dc);
}

void TestView::OnLButtonDown(uint32_t flags, gfx::Point point) {
    Shape* shape = model->TopShapeAt(point);
    if (!shape) {
        model->ClearSelection();
        return;
    }
    if (shape->IsSelected()) {
        shape->OnLButtonDown(flags, point);
        return;
    }
    // The old selection is cleared before the shape is added, and the shape is notified last, when
    // it is already in the list.
    model->ClearSelection();
    model->GetSelection().Add(shape);
    shape->Notify(NotifySelect, {});
}

void TestView::OnLButtonDblClk(uint32_t flags, gfx::Point point) {
    if (Shape* shape = model->TopShapeAt(point))
        shape->OnLButtonDblClk(flags, point);
}

bool TestView::OnSetCursor(ui::Window* window, uint32_t hitCode, uint32_t mouseMessage) {
    const gfx::Point point = ScreenToClient(ui::GetCursorPos());
    Shape* shape = model->TopShapeAt(point);
    if (!shape || !shape->OnSetCursor(window, hitCode, mouseMessage))
        ui::SetCursor(DrawingResources::Instance().arrowCursor);
    // True even for the plain arrow, so the cursor set here counts as handled.
    return true;
}

} // namespace pv::test
