#include "control/CPathvanePropPage.h"

#include "export/ProcessExport.h"
#include "model/DiagramStream.h"
#include "model/ModelMgr.h"
#include "model/ReadError.h"
#include "persist/DiagramDocument.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Resources.h"
#include "platform/ui/SysColor.h"
#include "resources/ResourceIds.h"

#include <new>

namespace pv {

namespace {

// The canvas view's window style (child, visible, both scroll bars, sizing
// border) and rectangle in the container's client pixels.
constexpr uint32_t kCanvasStyle = 0x50340000;
constexpr gfx::Rect kCanvasRect{0, 0, 600, 500};

} // namespace

CPathvanePropPage::CPathvanePropPage() : ui::Dialog(IDD_PROPPAGE) {}

std::string CPathvanePropPage::Caption() {
    return ui::LoadResourceText(IDS_PATHVANE_PPG_CAPTION);
}

int16_t CPathvanePropPage::LoadSchema(std::string_view text_) {
    int16_t zoom = view.GetZoom();
    int16_t result_ = kLoaded;
    std::string message;
    try {
        DiagramStream stream(text_, TextForm::OneLine);
        ReadDocument(stream, view.GetModelMgr(), zoom);
    } catch (const ReadError& error) {
        result_ = kReaderMessage;
        message = error.what();
    } catch (const std::bad_alloc&) {
        result_ = kReaderMessage;
        message = kUnknownError;
    } catch (...) {
        result_ = kLoadFailed;
        message = "Loading the pathvane failed";
    }
    // The zoom stays as read even when the text fails further on.
    view.SetZoom(zoom);
    // Nothing from before the read can be taken back into what was read.
    view.GetHistory().Clear();
    if (result_ != kLoaded)
        ShowMessage(message);
    return result_;
}

std::string CPathvanePropPage::SaveSchema() {
    // About what a connector's record takes in the one-line form, so that
    // the text seldom grows: growing copies all of it.
    constexpr std::size_t kBytesPerShape = 160;
    try {
        std::string text_;
        text_.reserve(view.GetModelMgr().GetModelData().Size() * kBytesPerShape);
        {
            DiagramStream stream(text_, TextForm::OneLine);
            WriteDocument(stream, view.GetModelMgr(), view.GetZoom());
        }
        return text_;
    } catch (const std::bad_alloc&) {
        throw;
    } catch (...) {
        ShowMessage("Saving the pathvane failed");
        return {};
    }
}

void CPathvanePropPage::SetReadOnly(int16_t readOnly) {
    view.SetReadOnly(readOnly);
}

std::string CPathvanePropPage::GetFlowXml(std::string& message) {
    return Export(view.GetModelMgr(), message);
}

int CPathvanePropPage::OnCreate() {
    if (ui::Dialog::OnCreate() == -1)
        return -1;
    view.Create(this, kCanvasRect, ui::StyleFromBits(kCanvasStyle), kCanvasViewId, "QLFlow");
    view.Show();
    return 0;
}

void CPathvanePropPage::OnSize(int32_t width, int32_t height) {
    ui::Dialog::OnSize(width, height);
    if (!view.IsCreated())
        return;
    const gfx::Rect r = ScreenToClient(GetWindowRect());
    view.MoveWindow({r.left, 0, r.right, r.bottom}, ui::Repaint::Yes);
}

bool CPathvanePropPage::OnEraseBkgnd(gfx::DeviceContext& dc) {
    dc.FillSolidRect(GetClientRect(), ui::SysColor::Window);
    return true;
}

void CPathvanePropPage::ShowMessage(const std::string& text_) {
    ui::MessageBox(IsCreated() ? this : nullptr, text_, ui::MessageBoxFlags::Ok);
}

} // namespace pv
