#pragma once

// A host for the fuzz targets: a headless screen with one window in which
// controls are created as a web page creates them (schema first, then the
// window), and the checks every target makes on what the control holds.
// No one answers a message box: it ends at once and the backend notes that
// it waited, which is how a target sees that one was shown.

#include "soak/ModelInvariants.h"

#include "control/CPathvaneCtrl.h"
#include "model/ModelMgr.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/ole/Dispatch.h"
#include "platform/ui/Style.h"
#include "platform/ui/Window.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace pv::fuzz {

class FuzzHost {
public:
    static constexpr gfx::Rect kRect{0, 0, 320, 240};

    // The window stays hidden, so that no control is painted: painting is
    // the soak's to try, and here it would only slow the search down.
    FuzzHost() { host.Create(nullptr, kRect, ui::Style::None); }

    // A control created with `schema`; ShowedMessage tells whether reading
    // it showed a message.
    std::unique_ptr<CPathvaneCtrl> Open(const std::string& schema) {
        backend.ClearErrors();
        auto control = std::make_unique<CPathvaneCtrl>();
        Script(*control).Put("schema", ole::Variant(schema));
        control->CreateControlWindow(host, kRect);
        return control;
    }
    bool ShowedMessage() const { return !backend.Errors().empty(); }

    // updateSchema, then the schema the control holds.
    static std::string Update(CPathvaneCtrl& control) {
        Script(control).Call("updateSchema");
        ole::Variant schema;
        Script(control).Get("schema", schema);
        return schema.Type() == ole::VarType::Text ? schema.Text() : std::string();
    }

    static ModelMgr& Model(CPathvaneCtrl& control) {
        return control.GetContainer().GetView().GetModelMgr();
    }

    // Stops the run when the model breaks an invariant.
    static void CheckModel(CPathvaneCtrl& control, test::Ids ids) {
        const std::string broken = test::BrokenInvariant(Model(control), ids);
        if (!broken.empty())
            Fail("the model breaks an invariant: " + broken);
    }

    // Reads the text as a control created with it does: a refused text
    // leaves the canvas empty; a diagram read is whole and reads back.
    void ReadSchema(const std::string& schema) {
        std::unique_ptr<CPathvaneCtrl> control = Open(schema);
        if (ShowedMessage()) {
            if (!Model(*control).GetModelData().IsEmpty())
                Fail("a refused text left shapes on the canvas");
            return;
        }
        CheckModel(*control, test::Ids::AsRead);
        CheckReadsBack(*control);
    }

    // The control's diagram, written, must read into a fresh control
    // without a message and be written the same again.
    void CheckReadsBack(CPathvaneCtrl& control) {
        const std::string written = Update(control);
        std::unique_ptr<CPathvaneCtrl> fresh = Open(written);
        if (ShowedMessage())
            Fail("the written diagram does not read back: " + written);
        if (Update(*fresh) != written)
            Fail("the written diagram reads back different: " + written);
        CheckModel(*fresh, test::Ids::AsRead);
    }

    [[noreturn]] static void Fail(const std::string& why) {
        std::fprintf(stderr, "%s\n", why.c_str());
        std::abort();
    }

private:
    static ole::Dispatch& Script(CPathvaneCtrl& control) { return *control.Query<ole::Dispatch>(); }

    ui::headless::HeadlessBackend backend{{640, 480}};
    ui::Window host;
};

} // namespace pv::fuzz
