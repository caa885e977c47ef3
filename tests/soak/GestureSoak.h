#pragma once

// A long run of random input to the control, as people and hosts make it:
// presses, drags, releases, double and right clicks, scroll-bar clicks and
// drags, Escape and other keys, the canvas commands a host sends (copy,
// cut, paste, delete, create), undo and redo (Ctrl+Z, Ctrl+Y, Ctrl+Shift+Z
// and the dispatch methods), updateSchema, and the answers a person
// gives to whatever a nested loop shows (menu items, message box buttons,
// dialog controls, typing, drop-down list items). Everything goes through
// the headless backend as injected input or as messages to the control's
// windows.
//
// Each soak has its own screen, control and random diagram, all made from
// one seed; input advances only the backend's virtual clock, so a seed
// replays exactly. The one thing shared with earlier soaks of the process
// is the task-name counter, which only names new tasks.

#include "SoakRandom.h"

#include "control/CPathvaneCtrl.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/ui/Window.h"

#include <cstdint>
#include <memory>
#include <string>

namespace pv {
class LayoutMgr;
class ModelMgr;
} // namespace pv

namespace pv::test {

class GestureSoak {
public:
    // Answers a step may take before it counts as one that never ends.
    static constexpr int32_t kAnswersPerStep = 400;
    // Steps between two checks of the edit history, fewer than it keeps.
    static constexpr int32_t kStepsBetweenHistoryChecks = 40;

    explicit GestureSoak(uint64_t seed);
    GestureSoak(const GestureSoak&) = delete;
    GestureSoak& operator=(const GestureSoak&) = delete;

    // Runs one random step to its end and says what it was.
    std::string Step();
    // The first fault since the last check: an invariant the model broke
    // after the step or while a nested loop waited, a step whose loops did
    // not end, or a diagram that updateSchema writes and a fresh control
    // does not read back to the same text; every kStepsBetweenHistoryChecks
    // steps, an edit history that does not take every step back to the
    // diagram of the check before and make them all again to the diagram of
    // now. Empty when there is none.
    std::string Check();

    // The first point of a grid over the view and a margin around it (every
    // `step` pixels), or beside a shape's edges, where the model's hit tests
    // find another shape than a walk of the shape list; also a shape the hit
    // index holds with stale bounds. Empty when they all agree.
    std::string HitTestsDisagree(int32_t step);
    // The diagram as updateSchema writes it now, in the multi-line form.
    std::string Written();
    // How many nodes and connectors the model holds, which are selected,
    // and where the view is scrolled to.
    std::string Summary();
    // The diagram the control was created with, one-line form.
    const std::string& Diagram() const { return diagram; }

private:
    // The backend's input source: answers what a waiting loop shows.
    bool Answer();
    void AnswerMenu();
    void AnswerMessageBox();
    void AnswerList();
    void AnswerDialog();
    void AnswerTracker();
    // Adds an answer to the description of the step.
    void Note(const std::string& answer);

    std::string Click();
    std::string Drag();
    std::string DoubleClick();
    std::string RightClick();
    std::string Hover();
    std::string Scroll();
    std::string HostCommand();
    std::string ForeignClipboard();
    std::string Keys();
    std::string Wheel();
    std::string UndoRedo();

    // A client point of the canvas worth pressing: in a node, on a
    // connection point, on a connector's handle or segment, or anywhere
    // (also outside the view now and then).
    gfx::Point Aim();
    // A drag from a handle of a selected connector to a corner of its own
    // route; false when no connector is selected.
    bool AlongARoute(gfx::Point& from, gfx::Point& to);
    gfx::Point Screen(gfx::Point client) const;
    LayoutMgr& View();
    ModelMgr& Model();
    void Press(gfx::Point screen, bool shift);
    void NoteFault(std::string fault_);
    // updateSchema, and the schema read into a fresh control and written
    // again; empty when both texts agree.
    std::string RoundTrip();
    // Every step of the edit history taken back, then made again; empty
    // when they lead to the diagram of the last such check and back to the
    // diagram of now. The history is emptied after, and the diagram of now
    // is the one the next check goes back to.
    std::string HistoryRoundTrip();

    SoakRandom random;
    // Declared before the windows, so that it goes after them.
    ui::headless::HeadlessBackend backend{{1024, 768}};
    ui::Window host;
    std::unique_ptr<CPathvaneCtrl> control;
    std::string diagram;
    std::string fault;
    int32_t answers = 0;
    std::string answered;
    // While a fresh control reads the schema back, nothing should ask.
    bool readingBack = false;
    // The diagram when the edit history was last emptied, and the steps
    // since.
    std::string historyBase;
    int32_t stepsSinceHistoryCheck = 0;
};

} // namespace pv::test
