#pragma once

// The canvas view on the headless screen, without a control around it, for
// the command-line tools: a diagram is read straight into its model, as the
// editor container reads it, and the tools export or draw it from there.
// No one can answer a message box here, so every message box the model
// shows while it works (a connector route it had to rebuild) is answered
// with its default button and its text kept for the tool to print.

#include "platform/backend/headless/HeadlessBackend.h"
#include "view/LayoutMgr.h"

#include <string>
#include <vector>

namespace pv::apps {

class DiagramCanvas {
public:
    DiagramCanvas();
    DiagramCanvas(const DiagramCanvas&) = delete;
    DiagramCanvas& operator=(const DiagramCanvas&) = delete;

    // Reads multi-line diagram text into the empty model and takes its zoom.
    // Returns the reader's message, or "Loading the pathvane failed" for any
    // other failure; empty when the diagram was read. The text's memory is
    // given back once the model is read, before it attaches.
    std::string Load(std::string lines);

    LayoutMgr& View() { return view; }
    ModelMgr& Model() { return view.GetModelMgr(); }
    // The texts of the message boxes shown so far, in order.
    const std::vector<std::string>& Notices() const { return notices; }

private:
    ui::headless::HeadlessBackend backend;
    LayoutMgr view;
    std::vector<std::string> notices;
};

} // namespace pv::apps
