/*
 * Strings, bitmaps and cursors are registered under numbers and looked up again, including numbers
 * with nothing behind them. String tables add up and the earlier table wins, whereas a picture
 * registered later replaces the one before. Registering an empty picture removes the entry.
 */
#include "platform/ui/Resources.h"

#include <gtest/gtest.h>

namespace pv::ui {
namespace {

// Tables of this test's own, with numbers no other table of the test
// program uses.
constexpr StringResource kFirst[] = {{9101, "first"}, {9102, "shared, first"}};
// The number 9102 stands in both tables on purpose, to show which one wins.
constexpr StringResource kSecond[] = {{9102, "shared, second"}, {9103, "second"}};

TEST(ResourcesTest, StringsFromEveryTableTheFirstAddedWinningAndTheMissingEntryText) {
    EXPECT_EQ(LoadResourceText(9101), kMissingResourceText);
    RegisterStrings(kFirst);
    RegisterStrings(kSecond);
    // Adding a table a second time changes none of the answers below.
    RegisterStrings(kFirst);
    EXPECT_EQ(LoadResourceText(9101), "first");
    EXPECT_EQ(LoadResourceText(9102), "shared, first");
    EXPECT_EQ(LoadResourceText(9103), "second");
    EXPECT_EQ(LoadResourceText(9104), kMissingResourceText);
    EXPECT_EQ(FindMenuTemplate(9101), nullptr);
    EXPECT_EQ(FindDialogTemplate(9101), nullptr);
}

class PictureRegistryTest : public ::testing::Test {
protected:
    // Registrations outlast a single test, so both entries are removed here, even when an
    // assertion has ended the test early.
    void TearDown() override {
        RegisterBitmap(kNumber, gfx::Bitmap());
        RegisterCursor(kNumber, Cursor());
    }
    static constexpr uint32_t kNumber = 9001;
};

TEST_F(PictureRegistryTest, BitmapsAreSharedHandlesUntilReplacedOrRemoved) {
    EXPECT_EQ(LoadBitmap(kNumber), std::nullopt);
    gfx::Bitmap first(4, 4, gfx::Rgb(1, 2, 3));
    RegisterBitmap(kNumber, first);
    std::optional<gfx::Bitmap> loaded = LoadBitmap(kNumber);
    ASSERT_TRUE(loaded);
    // The lookup returns a handle to the same surface, not a copy of the pixels.
    EXPECT_TRUE(loaded->SameSurface(first));

    gfx::Bitmap second(2, 2);
    RegisterBitmap(kNumber, second);
    EXPECT_TRUE(LoadBitmap(kNumber)->SameSurface(second));

    RegisterBitmap(kNumber, gfx::Bitmap());
    EXPECT_EQ(LoadBitmap(kNumber), std::nullopt);
}

TEST_F(PictureRegistryTest, CursorsByNumber) {
    EXPECT_EQ(LoadCursor(kNumber), std::nullopt);
    Cursor shape = Cursor::FromBitmap("shape", gfx::Bitmap(8, 8), {1, 1});
    RegisterCursor(kNumber, shape);
    // Stops the test before the empty optional would be dereferenced below.
    ASSERT_TRUE(LoadCursor(kNumber));
    EXPECT_EQ(*LoadCursor(kNumber), shape);
    EXPECT_EQ(LoadCursor(kNumber)->Name(), "shape");
    RegisterCursor(kNumber, Cursor());
    EXPECT_EQ(LoadCursor(kNumber), std::nullopt);
}

} // namespace
} // namespace pv::ui
