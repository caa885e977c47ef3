// The system clipboard between two processes: our private format travels
// as the named target, each way, a copy elsewhere replaces ours, our text
// reaches programs under the names they ask text by, and a holder that
// never answers is given up on.

#include "GtkHarness.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/Window.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace pv::ui::gtk::test {
namespace {

using Bytes = std::vector<uint8_t>;

std::string Hex(const Bytes& bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (uint8_t b : bytes) {
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

// Shape records end with a zero byte; names may be any UTF-8.
const Bytes kOurs{'G', 'e', 'n', 'e', 'r',  'i',  'c',  'S', 't',
                  'a', 't', 'e', ' ', 0xC3, 0xA9, '\n', 0};
const Bytes kTheirs{'L', 'i', 'n', 'k', '\n', 0};

class GtkClipboardTest : public GtkHarness {
protected:
    void SetUp() override {
        GtkHarness::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(owner.Create(nullptr, {100, 100, 300, 200}, Style::Visible, 0, "copier"));
    }

    void Copy(const Bytes& bytes) {
        ASSERT_TRUE(Clipboard::Open(&owner));
        ASSERT_TRUE(Clipboard::Empty());
        ASSERT_TRUE(Clipboard::SetData(format, bytes));
        ASSERT_TRUE(Clipboard::Close());
    }

    std::optional<Bytes> Paste() {
        EXPECT_TRUE(Clipboard::Open(&owner));
        std::optional<Bytes> bytes = Clipboard::GetData(format);
        Clipboard::Close();
        return bytes;
    }

    // The smoke program, which keeps its clipboard to itself until told.
    std::unique_ptr<ChildProcess> Smoke(std::vector<std::string> args) {
        args.insert(args.begin(), PV_GTK_SMOKE);
        return std::make_unique<ChildProcess>(args, ChildProcess::Stdout::Capture);
    }

    const uint32_t format = Clipboard::RegisterFormat("SMART_STATE_FORMAT");
    Window owner;
};

TEST_F(GtkClipboardTest, ACopyHereIsPastedInAnotherProcess) {
    Copy(kOurs);
    auto paste = Smoke({"paste"});
    // The other process asks us for the data: our loop must keep running.
    ASSERT_TRUE(PumpUntil([&] { return paste->Exited(); }));
    EXPECT_EQ(paste->ExitCode(), 0);
    EXPECT_EQ(paste->Output(), Hex(kOurs) + "\n");
}

TEST_F(GtkClipboardTest, ACopyElsewhereReplacesOursAndEndsWithItsOwner) {
    Copy(kOurs);
    EXPECT_EQ(Paste(), kOurs);
    auto copy = Smoke({"copy", Hex(kTheirs)});
    ASSERT_TRUE(PumpUntil([&] { return copy->Output() == "copied\n" || copy->Exited(); }));
    ASSERT_FALSE(copy->Exited()) << "exit " << copy->ExitCode();
    EXPECT_EQ(Paste(), kTheirs);
    copy->Terminate();
    EXPECT_EQ(Paste(), std::nullopt) << "nobody holds the clipboard any more";
}

TEST_F(GtkClipboardTest, TextIsOfferedUnderTheNamesProgramsAskFor) {
    const std::string text = "4004 1 1\nCaf\xC3\xA9\n";
    const Bytes utf8(text.begin(), text.end());
    const std::string crlfText = "4004 1 1\r\nCaf\xC3\xA9\r\n";
    const Bytes crlf(crlfText.begin(), crlfText.end());
    const Bytes picture{0x89, 'P', 'N', 'G', 0, 1, 2};
    ASSERT_TRUE(Clipboard::Open(&owner));
    ASSERT_TRUE(Clipboard::Empty());
    ASSERT_TRUE(Clipboard::SetData(format, kOurs));
    ASSERT_TRUE(Clipboard::SetData(Clipboard::RegisterFormat(Clipboard::kTextFormatName), utf8));
    ASSERT_TRUE(Clipboard::SetData(Clipboard::RegisterFormat(Clipboard::kPngFormatName), picture));
    ASSERT_TRUE(Clipboard::Close());
    const struct {
        const char* target;
        Bytes expected;
    } cases[] = {
        {"UTF8_STRING", utf8},
        // MIME text has CR LF line ends.
        {"text/plain;charset=utf-8", crlf},
        {"image/png", picture},
        {"SMART_STATE_FORMAT", kOurs},
    };
    for (const auto& c : cases) {
        auto paste = Smoke({"paste", c.target});
        ASSERT_TRUE(PumpUntil([&] { return paste->Exited(); })) << c.target;
        EXPECT_EQ(paste->Output(), Hex(c.expected) + "\n") << c.target;
    }
}

TEST_F(GtkClipboardTest, AHolderThatNeverAnswersIsGivenUpOn) {
    auto copy = Smoke({"copy", Hex(kTheirs)});
    ASSERT_TRUE(PumpUntil([&] { return copy->Output() == "copied\n" || copy->Exited(); }));
    ASSERT_FALSE(copy->Exited()) << "exit " << copy->ExitCode();
    EXPECT_EQ(Paste(), kTheirs);
    EXPECT_TRUE(Clipboard::LastGetAnswered());
    // Stopped, the other process still holds the clipboard but answers no
    // one.
    copy->Stop();
    EXPECT_EQ(Paste(), std::nullopt);
    EXPECT_FALSE(Clipboard::LastGetAnswered());
    copy->Continue();
    EXPECT_EQ(Paste(), kTheirs) << "it answers again";
    EXPECT_TRUE(Clipboard::LastGetAnswered());
    copy->Terminate();
}

TEST_F(GtkClipboardTest, AnEmptiedClipboardOffersNothing) {
    Copy(kOurs);
    ASSERT_TRUE(Clipboard::Open(&owner));
    ASSERT_TRUE(Clipboard::Empty());
    ASSERT_TRUE(Clipboard::Close());
    auto paste = Smoke({"paste"});
    ASSERT_TRUE(PumpUntil([&] { return paste->Exited(); }));
    EXPECT_EQ(paste->Output(), "none\n");
}

} // namespace
} // namespace pv::ui::gtk::test
