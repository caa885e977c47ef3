/*
 * Drives the model's clipboard channel against the ui::Clipboard it writes to. A block that is put
 * comes back byte for byte and displaces other formats. A refused step, or a clipboard without the
 * private format, gives a single message box, no result and a closed clipboard. The clipboard and
 * its failure switches are reached through static calls, so they are shared by the tests and by
 * the rows of the failure table, and have to be reset between them.
 */
#include "ModelHarness.h"

#include "platform/ui/Clipboard.h"
#include "platform/ui/DialogResult.h"

#include <gtest/gtest.h>

#include <functional>

namespace pv {
namespace {

using test::ModelHarness;

constexpr const char* kClipboardError =
    "The clipboard could not be used. Try again, or copy the objects again.";
constexpr const char* kNoShapes = "The clipboard holds no Pathvane shapes.";

class ClipboardChannelTest : public ::testing::Test {
protected:
    // The switches don't belong to the harness, so one left at Yes would carry over into the next
    // test. The failure table also calls this between its rows.
    void TearDown() override {
        for (auto op : {ui::ClipboardOperation::Open, ui::ClipboardOperation::Empty,
                        ui::ClipboardOperation::SetData, ui::ClipboardOperation::GetData})
            ui::Clipboard::SetFailure(op, ui::Clipboard::Failing::No);
    }
    static std::vector<uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

    ModelHarness harness;
    // Bound from the harness, so it has to be declared after it.
    ClipboardChannel& channel = harness.model.GetClipboardChannel();
};

TEST_F(ClipboardChannelTest, UsesThePrivateFormatByName) {
    EXPECT_EQ(channel.GetFormat(), ui::Clipboard::RegisterFormat("SMART_STATE_FORMAT"));
    // Equality alone would also hold if both registrations gave zero.
    EXPECT_NE(channel.GetFormat(), 0u);
}

TEST_F(ClipboardChannelTest, WhatIsPutComesBackAndReplacesEverythingElse) {
    // Another format is put first, so that its absence at the end shows that Put empties the
    // clipboard instead of adding to it.
    const uint32_t text = ui::Clipboard::RegisterFormat("TEXT");
    ASSERT_TRUE(ui::Clipboard::Open(nullptr));
    ASSERT_TRUE(ui::Clipboard::SetData(text, Bytes("words")));
    ui::Clipboard::Close();
    // The literal has 21 characters, so a length of 22 takes in its terminating zero; that byte
    // has to survive the round trip too.
    const std::vector<uint8_t> block = Bytes(std::string("BEGIN InitialState 5\n", 22));
    EXPECT_TRUE(channel.Put(block));
    EXPECT_EQ(channel.Get(), block);
    EXPECT_FALSE(ui::Clipboard::IsOpen());
    // Put and Get leave the clipboard closed, so looking for the text needs an open of its own.
    ASSERT_TRUE(ui::Clipboard::Open(nullptr));
    EXPECT_EQ(ui::Clipboard::GetData(text), std::nullopt);
    ui::Clipboard::Close();
    EXPECT_TRUE(harness.boxes.empty());
}

TEST_F(ClipboardChannelTest, FailuresAndClipboardsWithoutOurBlockSaySoAndLeaveItClosed) {
    struct Case {
        const char* name;
        std::function<void()> arrange;
        bool put;
        const char* message;
    };
    // Text that reads like a shape record, but under the text format: Get has to go by the format
    // and not by the content.
    const auto onlyText = [] {
        const std::string text = "BEGIN GenericState 5\n";
        ui::Clipboard::Open(nullptr);
        ui::Clipboard::Empty();
        ui::Clipboard::SetData(ui::Clipboard::RegisterFormat(ui::Clipboard::kTextFormatName),
                               {text.begin(), text.end()});
        ui::Clipboard::Close();
    };
    // A refused clipboard call gives the error message, while a readable clipboard that lacks the
    // private format gives the one about missing shapes.
    const Case cases[] = {
        {"put, open refused",
         [] {
             ui::Clipboard::SetFailure(ui::ClipboardOperation::Open, ui::Clipboard::Failing::Yes);
         },
         true, kClipboardError},
        {"put, empty refused",
         [] {
             ui::Clipboard::SetFailure(ui::ClipboardOperation::Empty, ui::Clipboard::Failing::Yes);
         },
         true, kClipboardError},
        {"put, block refused",
         [] {
             ui::Clipboard::SetFailure(ui::ClipboardOperation::SetData,
                                       ui::Clipboard::Failing::Yes);
         },
         true, kClipboardError},
        {"get, open refused",
         [] {
             ui::Clipboard::SetFailure(ui::ClipboardOperation::Open, ui::Clipboard::Failing::Yes);
         },
         false, kClipboardError},
        {"get, the holder never answers",
         [] {
             ui::Clipboard::SetFailure(ui::ClipboardOperation::GetData,
                                       ui::Clipboard::Failing::Yes);
         },
         false, kClipboardError},
        {"get, nothing at all",
         [] {
             ui::Clipboard::Open(nullptr);
             ui::Clipboard::Empty();
             ui::Clipboard::Close();
         },
         false, kNoShapes},
        {"get, only text", onlyText, false, kNoShapes},
    };
    for (const Case& c : cases) {
        // Without this reset the refused open of the first row would still be in force in the
        // second, and the refused empty would never be reached.
        TearDown();
        // The harness gathers boxes across rows, and the count below is meant for this row alone.
        harness.boxes.clear();
        c.arrange();
        // Set before the call, because the box comes up inside Put or Get.
        harness.AnswerBox(ui::IDOK);
        if (c.put)
            EXPECT_FALSE(channel.Put(Bytes("x"))) << c.name;
        else
            EXPECT_EQ(channel.Get(), std::nullopt) << c.name;
        // Stops the test here when there is no box, since the next lines index the first one.
        ASSERT_EQ(harness.boxes.size(), 1u) << c.name;
        EXPECT_EQ(harness.boxes[0].text, c.message) << c.name;
        EXPECT_EQ(harness.boxes[0].buttons, (std::vector<std::string>{"OK"})) << c.name;
        EXPECT_FALSE(ui::Clipboard::IsOpen()) << c.name;
    }
}

} // namespace
} // namespace pv
