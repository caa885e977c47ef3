#pragma once

// The one stand-in for the canvas view in tests and benchmarks: it
// implements the view services and owns a model manager. Opened, it is a
// top-level window of the headless screen that paints and routes presses the
// way the canvas view does; never opened, it is a view without a window.

#include "model/ModelMgr.h"
#include "model/ViewServices.h"
#include "platform/ui/Window.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace pv::test {

class TestView : public ui::Window, public ViewServices {
public:
    TestView();
    // Opened at once with a client area of `size`.
    explicit TestView(gfx::Size size);
    ~TestView() override;

    // Opens the window on the screen with a client area of `size`; the
    // model manager attaches (and makes its menu-owner window) on creation.
    bool Open(gfx::Size size = {480, 360});
    ModelMgr& Model() { return *model; }

    ui::Window* GetWindow() const override;
    int16_t GetZoom() const override { return zoom; }
    gfx::Point GetScrollPosition() const override { return scroll; }
    const gfx::Font& GetLabelFont() const override { return labelFont; }
    const gfx::Font& GetNameFont() const override { return nameFont; }
    gfx::Color GetNameColor() const override { return nameColor; }
    bool GetOverPort() const override { return overPort; }
    void SetOverPort(bool value) override { overPort = value; }
    CollectableList& GetSelection() override { return model->GetSelection(); }
    Shape* FindShapeAt(gfx::Point clientPoint, int16_t layer) override;
    void BringToFront(Shape& shape) override;
    void InvalidateArea(const gfx::Rect& clientRect_) override;
    using ViewServices::InvalidateArea;
    bool RunTaskProperties(std::string& name, std::string& taskType) override;
    bool RunConnectorProperties(const std::string& sourceTaskType,
                                const std::string& targetTaskType,
                                const ConnectorType*& connectorType) override;

    int16_t zoom = 6;
    gfx::Point scroll;
    gfx::Font labelFont{"Arial", -9};
    gfx::Font nameFont{"Arial", -9, gfx::Font::kBold};
    gfx::Color nameColor = 0x800000;
    bool overPort = false;
    // Every area invalidated through the view services, in order, while
    // recordInvalidations holds (benchmarks turn it off).
    std::vector<gfx::Rect> invalidated;
    bool recordInvalidations = true;
    // Answers of the task properties dialog; none means Cancel.
    std::function<bool(std::string& name, std::string& taskType)> taskDialog;
    // Answers of the connector properties dialog; none means Cancel.
    std::function<bool(const std::string& sourceTaskType, const std::string& targetTaskType,
                       const ConnectorType*& connectorType)>
        connectorDialog;

protected:
    // The class of views: double clicks are delivered.
    ui::WindowClass GetWindowClass() const override { return ui::WindowClass::View(); }
    int OnCreate() override;
    // Paints like the canvas: the diagram in the isotropic mapping in which
    // 6 drawing units cover `zoom` pixels.
    void OnPaint() override;
    // A press on a selected shape goes to the shape; on an unselected one
    // selects it alone; on empty canvas clears the selection.
    void OnLButtonDown(uint32_t flags, gfx::Point point) override;
    void OnLButtonDblClk(uint32_t flags, gfx::Point point) override;
    bool OnSetCursor(ui::Window* window, uint32_t hitCode, uint32_t mouseMessage) override;

private:
    std::unique_ptr<ModelMgr> model;
};

} // namespace pv::test
