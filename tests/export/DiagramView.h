#pragma once

// A canvas for the reader, writer and export tests: a window on the
// headless screen that offers the view services with the canvas view's
// zoom, fonts and colours, and owns a model manager, attached when the
// window is created. Header only, so that the diagram text tests share it.

#include "model/ModelMgr.h"
#include "model/ViewServices.h"
#include "platform/gfx/Font.h"
#include "platform/ui/Window.h"

#include <memory>
#include <string>

namespace pv::test {

class DiagramView : public ui::Window, public ViewServices {
public:
    DiagramView() : model(std::make_unique<ModelMgr>(*this)) {
        Create(nullptr, gfx::Rect(0, 0, 640, 480), ui::Style::Visible);
    }
    // The model manager goes first: its shapes still ask the view for
    // things while they are deleted.
    ~DiagramView() override {
        model.reset();
        Destroy();
    }

    ModelMgr& Model() { return *model; }

    ui::Window* GetWindow() const override {
        return IsCreated() ? const_cast<DiagramView*>(this) : nullptr;
    }
    int16_t GetZoom() const override { return zoom; }
    gfx::Point GetScrollPosition() const override { return {}; }
    const gfx::Font& GetLabelFont() const override { return labelFont; }
    const gfx::Font& GetNameFont() const override { return nameFont; }
    gfx::Color GetNameColor() const override { return 0x800000; }
    bool GetOverPort() const override { return false; }
    void SetOverPort(bool) override {}
    CollectableList& GetSelection() override { return model->GetSelection(); }
    Shape* FindShapeAt(gfx::Point clientPoint, int16_t layer) override {
        return model->HitTestLayer(clientPoint, layer);
    }
    void BringToFront(Shape& shape) override { model->Raise(shape); }
    void InvalidateArea(const gfx::Rect& clientRect) override {
        if (IsCreated())
            Invalidate(clientRect, ui::Erase::Yes);
    }
    using ViewServices::InvalidateArea;
    bool RunTaskProperties(std::string&, std::string&) override { return false; }
    bool RunConnectorProperties(const std::string&, const std::string&,
                                const ConnectorType*& connectorType) override {
        if (!connectorChoice)
            return false;
        connectorType = connectorChoice;
        return true;
    }

    int16_t zoom = kDefaultZoom;
    // What the connector properties dialog answers: this type, or Cancel
    // when none.
    const ConnectorType* connectorChoice = nullptr;

protected:
    int OnCreate() override {
        model->AttachAll();
        return 0;
    }

private:
    gfx::Font labelFont{"Arial", -9};
    gfx::Font nameFont{"Arial", -9, gfx::Font::kBold};
    std::unique_ptr<ModelMgr> model;
};

} // namespace pv::test
