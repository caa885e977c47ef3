#pragma once

// The canvas with a person who answers what its nested loops show: popup
// menus, message boxes, dialogs and their drop-down lists. Each answer is a
// step that runs when a loop next waits; it notes what it saw and makes the
// input a person would (clicks at the rectangles the elements expose, keys,
// typing). A step that finds nothing of its kind open fails the test.

#include "CanvasHarness.h"

#include "model/DiagramStream.h"
#include "persist/DiagramDocument.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/ComboBoxList.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/Edit.h"
#include "platform/ui/InputCodes.h"
#include "platform/ui/MenuWindow.h"
#include "platform/ui/MessageBox.h"
#include "resources/ResourceIds.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace pv::test {

class PersonHarness : public CanvasHarness {
protected:
    // What an open dialog showed.
    struct Seen {
        std::string caption;
        std::string name;     // the task name edit; "" without one
        size_t nameLimit = 0; // its length limit
        std::vector<std::string> items;
        std::string selected; // the list's selected item; "" for none
    };
    // What a message box showed.
    struct Box {
        std::string text;
        bool stopIcon = false;
        int32_t defaultAnswer = 0;
        std::vector<std::string> buttons;
        ui::Cursor cursor; // shown while the box waited
    };

    // Reads shape records into the canvas (or `into`) as the container
    // reads `schema`.
    void Load(const std::string& records, ModelMgr* into = nullptr) {
        std::istringstream in("4004 1 1\n6\nBEGIN DATA\n" + records + "END DATA\n");
        DiagramStream stream(in);
        int16_t zoom = 6;
        ReadDocument(stream, into ? *into : Model(), zoom);
        ui::DispatchPending();
    }

    // A menu: notes its items ("-" for a separator) and clicks `item`.
    void Choose(std::string item) {
        Then([this, item] {
            ui::MenuWindow* menu = ui::MenuWindow::Open();
            ASSERT_NE(menu, nullptr) << "no menu open to choose " << item;
            std::vector<std::string> shown;
            for (size_t i = 0; i < menu->ItemCount(); ++i)
                shown.push_back(menu->IsSeparator(i) ? "-" : menu->ItemText(i));
            menus.push_back(shown);
            const int32_t index = menu->FindItem(item);
            ASSERT_GE(index, 0) << item;
            backend.Click(menu->ItemScreenRect(index).Center());
        });
    }
    // A message box: notes it and clicks the button giving `answer`.
    void Answer(int32_t answer) {
        Then([this, answer] {
            ui::MessageBoxWindow* box = ui::MessageBoxWindow::Open();
            ASSERT_NE(box, nullptr) << "no message box open";
            Box seen{
                box->Text(), box->HasStopIcon(), box->DefaultAnswer(), {}, backend.ShownCursor()};
            for (const auto& button : box->Buttons()) {
                seen.buttons.push_back(button.label);
                if (button.id == answer)
                    backend.Click(button.screenRect.Center());
            }
            boxes.push_back(seen);
        });
    }
    // A dialog: notes its caption, name and list; takes no input itself, so
    // another step must follow in the same wait.
    void Look() {
        Then([this] {
            ui::Dialog* dialog = Open();
            if (!dialog)
                return;
            Seen seen;
            seen.caption = dialog->GetWindowText();
            if (auto* edit = dialog->GetControl<ui::Edit>(IDC_TASK_NAME)) {
                seen.name = edit->GetWindowText();
                seen.nameLimit = edit->GetLimitText();
            }
            if (ui::ComboBox* list = List(*dialog)) {
                for (int32_t i = 0; i < list->GetCount(); ++i)
                    seen.items.push_back(list->GetLBText(i));
                seen.selected = list->GetLBText(list->GetCurSel());
            }
            dialogs.push_back(seen);
            steps.RunNext();
        });
    }
    // Replaces the text of edit `id`: a click into it, Control+A, typing.
    void Set(int32_t id, std::string text) {
        Then([this, id, text] {
            ui::Dialog* dialog = Open();
            if (!dialog)
                return;
            auto* edit = dialog->GetControl<ui::Edit>(id);
            ASSERT_NE(edit, nullptr) << id;
            backend.Click(edit->GetWindowRect().Center());
            backend.KeyDown(ui::Vk::Control);
            backend.Key('A');
            backend.KeyUp(ui::Vk::Control);
            backend.Text(text);
        });
    }
    // Opens the dialog's drop-down list and clicks `item` in it.
    void Pick(std::string item) {
        Then([this] {
            ui::Dialog* dialog = Open();
            if (!dialog)
                return;
            ui::ComboBox* list = List(*dialog);
            ASSERT_NE(list, nullptr);
            backend.Click(list->GetWindowRect().Center());
        });
        Then([this, item] {
            ui::ComboBoxList* open = ui::ComboBoxList::Open();
            ASSERT_NE(open, nullptr) << "the list did not open";
            for (int32_t i = 0; i < open->Count(); ++i) {
                if (open->ItemText(i) == item) {
                    backend.Click(open->ItemScreenRect(i).Center());
                    return;
                }
            }
            ADD_FAILURE() << "no item " << item;
            backend.Key(ui::Vk::Escape);
        });
    }
    // Clicks button `id` of the dialog (IDOK Save, IDCANCEL Cancel).
    void Press(int32_t id) {
        Then([this, id] {
            ui::Dialog* dialog = Open();
            if (!dialog)
                return;
            ui::Window* button = dialog->GetDlgItem(id);
            ASSERT_NE(button, nullptr) << id;
            backend.Click(button->GetWindowRect().Center());
        });
    }

    // Every step must have been used, and no loop may have waited in vain.
    void ExpectAllAnswered() {
        EXPECT_EQ(steps.Left(), 0u) << "steps left";
        EXPECT_TRUE(backend.Errors().empty()) << backend.Errors().front();
        EXPECT_EQ(ui::Dialog::CurrentModal(), nullptr);
    }

    std::vector<std::vector<std::string>> menus;
    std::vector<Box> boxes;
    std::vector<Seen> dialogs;

private:
    ui::Dialog* Open() {
        ui::Dialog* dialog = ui::Dialog::CurrentModal();
        EXPECT_NE(dialog, nullptr) << "no dialog open";
        return dialog;
    }
    static ui::ComboBox* List(ui::Dialog& dialog) {
        if (auto* list = dialog.GetControl<ui::ComboBox>(IDC_TASK_TYPE))
            return list;
        return dialog.GetControl<ui::ComboBox>(IDC_CONNECTOR_TYPE);
    }
};

} // namespace pv::test
