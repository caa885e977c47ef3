/*
 * Checks the rules of the clipboard that the windows of one process share: who may hold it open,
 * what is refused while it is closed, and how blocks of bytes are kept by format. Several tests go
 * through Put and Get, which open the clipboard, do their work and close it again, so the next
 * window can have its turn. The clipboard is static state that outlives a test, so TearDown has to
 * put it back.
 */
#include "platform/ui/Clipboard.h"

#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/ui/ClipboardStore.h"
#include "platform/ui/Window.h"

#include <gtest/gtest.h>

#include <map>

namespace pv::ui {
namespace {

using Bytes = std::vector<uint8_t>;

// Two windows of the process sharing the one clipboard. Every test leaves
// it closed, empty and working.
class ClipboardTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(first.Create(nullptr, {0, 0, 50, 50}, Style::Visible));
        ASSERT_TRUE(second.Create(nullptr, {60, 0, 110, 50}, Style::Visible));
        format = Clipboard::RegisterFormat("SMART_STATE_FORMAT");
    }
    void TearDown() override {
        // Made-up failures go first, since a failing Open or Empty would stop the cleaning below.
        // A failed ASSERT can leave a test early, so nothing here relies on the test having tidied
        // up.
        for (auto op : {ClipboardOperation::Open, ClipboardOperation::Empty,
                        ClipboardOperation::SetData, ClipboardOperation::GetData})
            Clipboard::SetFailure(op, Clipboard::Failing::No);
        Clipboard::Close();
        // The store goes before emptying, so that Empty does not call into a test's store that may
        // be gone by now.
        Clipboard::SetStore(nullptr);
        ASSERT_TRUE(Clipboard::Open(nullptr));
        Clipboard::Empty();
        Clipboard::Close();
    }

    // The whole sequence a copy makes; false at the first refusal.
    bool Put(const Window& owner, Bytes bytes) {
        if (!Clipboard::Open(&owner))
            return false;
        // SetData is skipped when Empty fails, but Close runs either way, so a refusal does not
        // leave the clipboard open.
        bool ok = Clipboard::Empty() && Clipboard::SetData(format, std::move(bytes));
        Clipboard::Close();
        return ok;
    }
    // An absent block and a refused Open both give nullopt; a block of no bytes gives an empty
    // vector instead.
    std::optional<Bytes> Get(const Window& owner) {
        if (!Clipboard::Open(&owner))
            return std::nullopt;
        std::optional<Bytes> bytes = Clipboard::GetData(format);
        Clipboard::Close();
        return bytes;
    }

    // Declared before the windows, so it is built before them and destroyed after them.
    headless::HeadlessBackend backend;
    Window first;
    Window second;
    uint32_t format = 0;
};

TEST_F(ClipboardTest, FormatsAreNumberedByName) {
    EXPECT_NE(format, 0u);
    EXPECT_EQ(Clipboard::RegisterFormat("SMART_STATE_FORMAT"), format);
    uint32_t other = Clipboard::RegisterFormat("ANOTHER_FORMAT");
    EXPECT_NE(other, 0u);
    EXPECT_NE(other, format);
    EXPECT_EQ(Clipboard::RegisterFormat(""), 0u);
    EXPECT_EQ(Clipboard::FormatName(format), "SMART_STATE_FORMAT");
    EXPECT_EQ(Clipboard::FormatName(12345), "");
}

TEST_F(ClipboardTest, ABlockRoundTripsBetweenWindowsOfTheProcess) {
    // The zero and 0xFF bytes show that the length counts, not a terminator or a text encoding.
    Bytes block = {'B', 'E', 'G', 'I', 'N', 0, 0xFF};
    ASSERT_TRUE(Put(first, block));
    EXPECT_EQ(Get(second), block);
    // Reading leaves the block in place.
    EXPECT_EQ(Get(first), block);
    ASSERT_TRUE(Put(second, {}));
    EXPECT_EQ(Get(first), Bytes{});
}

TEST_F(ClipboardTest, OneWindowAtATimeHoldsItOpen) {
    ASSERT_TRUE(Clipboard::Open(&first));
    EXPECT_FALSE(Clipboard::Open(&second));
    EXPECT_FALSE(Clipboard::Open(nullptr));
    // The holder may open it again, but openings do not add up: the single Close below ends both.
    EXPECT_TRUE(Clipboard::Open(&first));
    EXPECT_TRUE(Clipboard::Close());
    EXPECT_FALSE(Clipboard::Close());
    EXPECT_TRUE(Clipboard::Open(&second));
    Clipboard::Close();
}

TEST_F(ClipboardTest, AHolderThatWasDestroyedNoLongerHoldsIt) {
    ASSERT_TRUE(Clipboard::Open(&first));
    // Destroying the holder closes the clipboard at once, with no call to Close.
    first.Destroy();
    EXPECT_FALSE(Clipboard::IsOpen());
    EXPECT_FALSE(Clipboard::Empty());
    EXPECT_TRUE(Clipboard::Open(&second));
    Clipboard::Close();
}

TEST_F(ClipboardTest, NothingWorksWhileClosed) {
    ASSERT_TRUE(Put(first, {1, 2, 3}));
    EXPECT_FALSE(Clipboard::Empty());
    EXPECT_FALSE(Clipboard::SetData(format, {4}));
    EXPECT_EQ(Clipboard::GetData(format), std::nullopt);
    EXPECT_EQ(Get(first), (Bytes{1, 2, 3}));
}

TEST_F(ClipboardTest, EmptyDropsEveryFormatAndUnknownFormatsAreRefused) {
    uint32_t text = Clipboard::RegisterFormat("TEXT_FOR_TESTS");
    ASSERT_TRUE(Clipboard::Open(&first));
    ASSERT_TRUE(Clipboard::Empty());
    ASSERT_TRUE(Clipboard::SetData(text, {'h', 'i'}));
    EXPECT_EQ(Clipboard::GetData(format), std::nullopt);
    EXPECT_FALSE(Clipboard::SetData(0, {1}));
    EXPECT_FALSE(Clipboard::SetData(0xBEEF, {1}));
    ASSERT_TRUE(Clipboard::SetData(format, {7}));
    ASSERT_TRUE(Clipboard::Empty());
    EXPECT_EQ(Clipboard::GetData(text), std::nullopt);
    EXPECT_EQ(Clipboard::GetData(format), std::nullopt);
    Clipboard::Close();
}

TEST_F(ClipboardTest, EachOperationCanBeMadeToFail) {
    ASSERT_TRUE(Put(first, {9}));
    const struct {
        ClipboardOperation op;
        const char* name;
    } cases[] = {{ClipboardOperation::Open, "open"},
                 {ClipboardOperation::Empty, "empty"},
                 {ClipboardOperation::SetData, "set"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Clipboard::SetFailure(c.op, Clipboard::Failing::Yes);
        EXPECT_FALSE(Put(second, {1, 2}));
        EXPECT_FALSE(Clipboard::IsOpen());
        // Cleared at the end of the round, so that each round has a single failing operation.
        Clipboard::SetFailure(c.op, Clipboard::Failing::No);
    }
    // Only the operation that failed was refused: the emptying before the
    // refused set went through.
    EXPECT_EQ(Get(first), std::nullopt);
    ASSERT_TRUE(Put(second, {1, 2}));
    EXPECT_EQ(Get(first), (Bytes{1, 2}));
}

TEST_F(ClipboardTest, AStoreInPlaceReceivesTheFormatsName) {
    class RecordingStore : public ClipboardStore {
    public:
        void Clear() override { blocks.clear(); }
        // Notes the block even when it answers false; accept decides only the answer, which
        // SetData passes on.
        bool Put(uint32_t, const std::string& name, std::vector<uint8_t> bytes) override {
            blocks[name] = std::move(bytes);
            return accept;
        }
        std::optional<std::vector<uint8_t>> Get(uint32_t, const std::string& name) const override {
            auto it = blocks.find(name);
            if (it == blocks.end())
                return std::nullopt;
            return it->second;
        }
        std::map<std::string, Bytes> blocks;
        bool accept = true;
    } store;
    Clipboard::SetStore(&store);
    ASSERT_TRUE(Put(first, {5, 6}));
    EXPECT_EQ(store.blocks.at("SMART_STATE_FORMAT"), (Bytes{5, 6}));
    EXPECT_EQ(Get(second), (Bytes{5, 6}));
    store.accept = false;
    EXPECT_FALSE(Put(first, {1}));
    Clipboard::SetStore(nullptr);
    // The blocks went to the store and not to the clipboard's own memory, so nothing is left once
    // the store is taken out.
    EXPECT_EQ(Get(second), std::nullopt);
}

} // namespace
} // namespace pv::ui
