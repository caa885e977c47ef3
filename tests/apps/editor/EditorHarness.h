#pragma once

// What the editor's tests share: a headless screen, an editor window on it
// with a scratch folder for its files, and a person's next moves queued as
// steps that run when a loop waits for input, as in the widget tests.

#include "EditorWindow.h"

#include "apps/ScratchFolder.h"
#include "model/CollectableList.h"
#include "persist/DiagramDocument.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/backend/headless/QueuedSteps.h"
#include "platform/ole/Dispatch.h"
#include "platform/ui/InputCodes.h"
#include "platform/ui/MenuWindow.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/MessageLoop.h"
#include "platform/ui/RecentFiles.h"
#include "view/LayoutMgr.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <unistd.h>

namespace pv::apps::test {

inline size_t Count(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

class EditorHarness : public ScratchFolder {
protected:
    static constexpr gfx::Rect kEditorRect{100, 80, 1100, 800};

    EditorHarness() { ui::RecentFiles::SetList(&recent); }
    ~EditorHarness() override { ui::RecentFiles::SetList(nullptr); }

    void TearDown() override { EXPECT_EQ(backend.Errors(), std::vector<std::string>()); }

    // A copy of an example in the scratch folder.
    fs::path CopyOf(const std::string& example) {
        fs::path copy = folder / example;
        fs::copy_file(Example(example), copy, fs::copy_options::overwrite_existing);
        return copy;
    }

    void Start(std::optional<fs::path> file, EditorWindow::Mode mode = EditorWindow::Mode::Edit) {
        editor = std::make_unique<EditorWindow>(mode);
        std::string error;
        ASSERT_TRUE(editor->Start(kEditorRect, file, error)) << error;
        ui::DispatchPending();
    }

    // Runs the editor's loop over the steps and input queued; false when
    // the editor quit.
    bool Run() {
        ui::WindowHandle self = editor->GetHandle();
        EditorWindow::RunLoop(*editor);
        return self.IsAlive();
    }

    // Runs when a loop next waits with no input queued.
    void Then(std::function<void()> step) { steps.Then(std::move(step)); }
    size_t StepsLeft() const { return steps.Left(); }

    // The canvas point `p` (client pixels) on the screen.
    gfx::Point OnCanvas(gfx::Point p) const { return editor->Canvas()->ClientToScreen(p); }
    void RightClick(gfx::Point screen) {
        backend.MoveTo(screen);
        backend.RightDown();
        backend.RightUp();
    }
    void Shortcut(uint32_t vk, bool control = true, bool shift = false) {
        if (control)
            backend.KeyDown(ui::Vk::Control);
        if (shift)
            backend.KeyDown(ui::Vk::Shift);
        backend.Key(vk);
        if (shift)
            backend.KeyUp(ui::Vk::Shift);
        if (control)
            backend.KeyUp(ui::Vk::Control);
    }
    // A step: the open popup menu's item `text` is clicked.
    void ChooseMenuItem(const std::string& text) {
        Then([this, text] {
            ui::MenuWindow* menu = ui::MenuWindow::Open();
            ASSERT_NE(menu, nullptr) << "no menu for " << text;
            int32_t item = menu->FindItem(text);
            ASSERT_GE(item, 0) << text;
            backend.Click(menu->ItemScreenRect(static_cast<size_t>(item)).Center());
        });
    }
    // A step: the message box open shows `text` and is answered with `vk`.
    void AnswerMessageBox(const std::string& text, uint32_t vk = ui::Vk::Return) {
        Then([this, text, vk] {
            ui::MessageBoxWindow* box = ui::MessageBoxWindow::Open();
            ASSERT_NE(box, nullptr) << "no message box for " << text;
            EXPECT_EQ(box->Text(), text);
            backend.Key(vk);
        });
    }
    // A step: the modal dialog open is `Dialog`, and `act` answers it.
    template <class Dialog> void WhenDialog(std::function<void(Dialog&)> act) {
        Then([this, act] {
            auto* dialog = dynamic_cast<Dialog*>(ui::Dialog::CurrentModal());
            ASSERT_NE(dialog, nullptr) << "not the dialog expected";
            act(*dialog);
        });
    }

    // The diagram the control holds now, in its multi-line form.
    std::string Diagram() {
        ole::Dispatch& dispatch = *editor->Control()->Query<ole::Dispatch>();
        dispatch.Call("updateSchema");
        ole::Variant schema;
        dispatch.Get("schema", schema);
        return FromOneLine(schema.Text());
    }

    ui::headless::HeadlessBackend backend{{1280, 1024}};
    // The recent files of this test alone.
    ui::MemoryRecentFiles recent;
    std::unique_ptr<EditorWindow> editor;

private:
    pv::test::QueuedSteps steps{backend};
};

} // namespace pv::apps::test
