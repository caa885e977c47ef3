#pragma once

// The control that a host places on its surface: a thin shell that holds
// the three scripting properties, persists them, creates the editor
// container as the child window that fills it, hands the container the
// diagram text and the read-only flag once at creation, and on request
// pulls the edited diagram and its process definition back into its
// properties. It draws nothing itself and fires no events.
//
// Scripting interface _DPathvane: schema (1, text), flowxml (2, text),
// readonly (3, 16-bit), updateSchema (4), AboutBox (-552), and the
// read-only flowerror (5, text): why the last updateSchema left flowxml
// empty, or empty text. The canvas's edit history: the methods undo (6) and
// redo (7), and the read-only 16-bit canUndo (8) and canRedo (9), 1 when
// there is a step to take back or to make again, else 0. zoom (10, 16-bit):
// the canvas's pixels per model unit, which the next updateSchema stores
// with the diagram. A put takes effect at once, kept within 1 to 24 and
// around the middle of the canvas; a diagram read when the window is
// created brings its own zoom.

#include "control/CPathvanePropPage.h"
#include "platform/ole/ControlBase.h"
#include "platform/ole/DispatchMap.h"

#include <cstdint>
#include <string>
#include <vector>

namespace pv {

using ole::operator""_guid;

class CPathvaneCtrl : public ole::ControlBase {
public:
    static constexpr ole::Guid kClassId = "{0A308165-7219-4955-9B32-9FEBB3425165}"_guid;
    static constexpr const char* kProgId = "PATHVANE.PathvaneCtrl.2";
    // The persisted-state version 2.1.
    static constexpr uint32_t kStateVersion = ole::MakeVersion(2, 1);

    static constexpr ole::DispId kSchemaId = 1;
    static constexpr ole::DispId kFlowxmlId = 2;
    static constexpr ole::DispId kReadonlyId = 3;
    static constexpr ole::DispId kUpdateSchemaId = 4;
    static constexpr ole::DispId kFlowErrorId = 5;
    static constexpr ole::DispId kUndoId = 6;
    static constexpr ole::DispId kRedoId = 7;
    static constexpr ole::DispId kCanUndoId = 8;
    static constexpr ole::DispId kCanRedoId = 9;
    static constexpr ole::DispId kZoomId = 10;
    // flowerror after an updateSchema that memory was too short for.
    static constexpr const char* kOutOfMemoryError = "Out of memory";

    // _DPathvane, the default dispatch interface, and _DPathvaneEvents,
    // the default source interface, which has no members.
    static const ole::InterfaceDesc& DispatchInterface();
    static const ole::InterfaceDesc& EventInterface();

    // Empty texts, readonly 0, the container object without a window.
    CPathvaneCtrl();
    // The window goes first, taking the container's and the view's windows
    // with it, while every part of the control is still alive.
    ~CPathvaneCtrl() override;

    // Stores the canvas as diagram text in `schema` (empty when writing
    // failed, after the container showed why) and its process definition
    // in `flowxml` (empty when the export's checks failed, `flowerror`
    // then saying why). Marks nothing modified. When memory runs out both
    // are left empty, flowerror is kOutOfMemoryError and std::bad_alloc
    // passes on (the host's call gives E_OUTOFMEMORY).
    void updateSchema();
    // The about box, modal over the control's window, or over the screen
    // while the control has none.
    void AboutBox();
    // Takes the canvas's last edit back, or makes the last one taken back
    // again (EditHistory); nothing when there is none, while the canvas is
    // read-only, or while a gesture, a menu or a dialog runs.
    void undo();
    void redo();
    // The Properties verb: the property frame with the one page, a fresh
    // editor container with its own empty canvas that changes nothing in
    // the control. Returns the frame's answer (IDOK, IDCANCEL).
    int OnProperties(ui::Window* owner_ = nullptr);

    std::vector<ole::Guid> PropertyPages() const override;

    // The editor container, whose canvas view hosts find inside it.
    CPathvanePropPage& GetContainer() { return container; }

protected:
    void DoPropExchange(ole::PropExchange& px) override;
    ole::Dispatch* GetDispatch() override { return &dispatch; }

    // Creates the container and passes it a non-empty `schema` once, then
    // `readonly`. Values put later are stored but never reach the canvas.
    int OnCreate() override;
    // The container always covers the control.
    void OnSize(int32_t width, int32_t height) override;

private:
    // The edit history's members: undo, redo, canUndo, canRedo.
    void BindHistory();
    // A put of a property only marks the control modified.
    void OnSchemaChanged();
    void OnFlowxmlChanged();
    void OnReadonlyChanged();

    CPathvanePropPage container;
    std::string schema;
    std::string flowxml;
    int16_t readonly = 0;
    std::string flowerror;
    ole::DispatchMap dispatch{DispatchInterface()};
};

} // namespace pv
