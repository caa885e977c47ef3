// The reader of clipboard blocks, through the canvas's paste command, as
// another program may have left a block under our format: any bytes paste
// some whole shapes or none. The diagram stays whole, what was there is
// unchanged, the pasted shapes are the selection, and the text reads back
// the same.

#include "FuzzHost.h"

#include "model/ClipboardChannel.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/Message.h"
#include "platform/ui/MessageLoop.h"
#include "view/LayoutMgr.h"

namespace {

// A start node, two tasks and two connectors, one of them with a loose end.
const std::string kDiagram =
    "4004 1 1-br-6-br-BEGIN DATA-br-BEGIN InitialState 101-br-101 10-br-5 5 9 9-br-InitialState-br-"
    "BEGIN GenericState 102-br-102 10-br-20 4 33 19-br-Welcome-br-SEND_DOC-br-"
    "BEGIN GenericState 103-br-103 10-br-50 4 63 19-br-Offer-br-WEB_PUBLISH-br-"
    "BEGIN Transition 104-br-104 40-br-9 3 9 11-br-101 102-br-2 1 4 2-br-2 9 7 10 7 -br-"
    "1 10 7 19 7 -br-3 19 7 20 7 -br-NONE-br-"
    "BEGIN Transition 105-br-105 40-br-33 3 33 11-br-102 0-br-2 2 1 1-br-2 33 7 34 7 -br-"
    "0 34 7 34 30 -br-3 34 30 34 31 -br-NONE-br-END DATA-br-";

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static pv::fuzz::FuzzHost host;
    using pv::fuzz::FuzzHost;
    std::unique_ptr<pv::CPathvaneCtrl> control = host.Open(kDiagram);
    const std::string before = FuzzHost::Update(*control);
    const size_t shapesBefore = FuzzHost::Model(*control).GetModelData().Size();

    pv::ui::Clipboard::Open(nullptr);
    pv::ui::Clipboard::Empty();
    pv::ui::Clipboard::SetData(pv::ui::Clipboard::RegisterFormat(pv::ClipboardChannel::kFormatName),
                               {data, data + size});
    pv::ui::Clipboard::Close();
    pv::ui::SendMessage(control->GetContainer().GetView().GetHandle(), pv::ui::Msg::Command,
                        pv::ui::MakeCommandParam(pv::LayoutMgr::ID_EDIT_PASTE));

    FuzzHost::CheckModel(*control, pv::test::Ids::Unique);
    const pv::ModelMgr& model = FuzzHost::Model(*control);
    const size_t pasted = model.GetModelData().Size() - shapesBefore;
    if (pasted > 0 && model.GetSelection().Size() != pasted)
        FuzzHost::Fail("the pasted shapes are not the selection");
    // The records of the shapes that were there come first, unchanged.
    const std::string kEnd = "END DATA-br-";
    const std::string after = FuzzHost::Update(*control);
    if (after.compare(0, before.size() - kEnd.size(), before, 0, before.size() - kEnd.size()) != 0)
        FuzzHost::Fail("a paste changed the shapes that were there");
    host.CheckReadsBack(*control);
    return 0;
}
